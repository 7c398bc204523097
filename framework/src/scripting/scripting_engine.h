#pragma once

#include <lua.hpp>

#include <memory>
#include <string>

namespace vantrel::scripting {

// One Lua state, owned: the engine closes it when destroyed. Held by shared pointer, since the
// scripts that run in it keep it alive.
class ScriptingEngine : public std::enable_shared_from_this<ScriptingEngine> {
  public:
    // Takes ownership of `state`.
    ScriptingEngine(std::string name, lua_State* state);
    virtual ~ScriptingEngine();

    ScriptingEngine(const ScriptingEngine&) = delete;
    ScriptingEngine& operator=(const ScriptingEngine&) = delete;

    const std::string& getName() const { return name_; }
    lua_State* getState() const { return lua_state_; }

  private:
    std::string name_;
    lua_State* lua_state_;
};

}  // namespace vantrel::scripting
