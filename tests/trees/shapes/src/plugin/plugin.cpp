/*
 * Builds the label during static initialization; callers get a reference to it.
 */
#include <string>

#include <api/api.h>

static const std::string pluginLabel = apiPrefix() + "shapes plugin with a name too long for short strings";

const std::string& pluginName() { return pluginLabel; }
