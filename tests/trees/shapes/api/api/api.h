/*
 * Supplies the prefix that starts the plugin's label and that main prints.
 */
#ifndef API_API_H
#define API_API_H
#include <string>
inline std::string apiPrefix() { return "plugin:"; }
#endif
