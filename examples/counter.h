/*
 * Keeps a count from a given start; increment also raises the global hits.
 */
#ifndef COUNTER_H
#define COUNTER_H

class Counter {
public:
  Counter(int start);
  void increment();

private:
  int value;
};

#endif
