/*
 * Calls functions from several sources and headers and prints their results as labelled lines. The
 * core pair is unpacked by a structured binding, which needs C++17.
 */
#include <iostream>
#include <string>
#include <utility>

#include <api/api.h>
#include <core/core.h>
#include <local_config.h>

int objectValue();
int extraValue();
const std::string& pluginName();

int main() {
  const auto [value, helper] = std::make_pair(core::coreValue(), core::helperValue());
  std::cout << "core " << value << "\nhelper " << helper << "\nobjects " << objectValue() << "\nplugin "
            << pluginName() << "\nlocal " << localValue() << "\nextra " << extraValue() << "\napi " << apiPrefix()
            << "\n";
  return 0;
}
