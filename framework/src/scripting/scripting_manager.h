#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scripting/lua_script.h"
#include "scripting/scripting_engine.h"

namespace vantrel::scripting {

// The scripting layer's root, created and owned by the engine for its whole life. Nothing in the
// program registers an engine or loads a script, so both stay empty.
class ScriptingManager {
  public:
    ScriptingManager() = default;
    virtual ~ScriptingManager() = default;

    ScriptingManager(const ScriptingManager&) = delete;
    ScriptingManager& operator=(const ScriptingManager&) = delete;

  private:
    std::map<std::string, std::shared_ptr<ScriptingEngine>> engines_;
    std::vector<std::shared_ptr<LuaScript>> scripts_;
};

}  // namespace vantrel::scripting
