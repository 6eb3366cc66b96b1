// ITokCollection.h: the interface through which rules read and edit the
//   current semi-expression.
//
// Module Operations: get reads the next semi-expression; the others index,
//   search and edit its token list. find returns length() when the token is
//   absent; show gives the display text (a blank before every token but "\n").
// Build Process: header only, used by scanning, parsing and rules.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ITOKCOLLECTION_H
#define ITOKCOLLECTION_H

#include <string>

struct ITokCollection {
  virtual bool get() = 0;
  virtual int length() = 0;
  virtual std::string& operator[](int n) = 0;
  virtual int find(const std::string& tok) = 0;
  virtual void push_back(const std::string& tok) = 0;
  virtual bool remove(const std::string& tok) = 0;
  virtual void toLower() = 0;
  virtual void trimFront() = 0;
  virtual void clear() = 0;
  virtual std::string show() = 0;
  virtual ~ITokCollection() {}
};

#endif
