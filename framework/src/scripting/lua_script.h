#pragma once

#include <memory>
#include <string>
#include <utility>

#include "scripting/scripting_engine.h"

namespace vantrel::scripting {

// A script of a scripting engine; keeps its engine, and so its Lua state, alive.
class LuaScript {
  public:
    explicit LuaScript(std::shared_ptr<ScriptingEngine> engine) : engine_(std::move(engine)) {}
    virtual ~LuaScript() = default;

    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    const std::shared_ptr<ScriptingEngine>& getEngine() const { return engine_; }

  private:
    std::shared_ptr<ScriptingEngine> engine_;
};

// A script that stands for one named class.
class LuaClass : public LuaScript {
  public:
    LuaClass(std::shared_ptr<ScriptingEngine> engine, std::string name)
        : LuaScript(std::move(engine)), name_(std::move(name)) {}

    const std::string& getName() const { return name_; }

  private:
    std::string name_;
};

}  // namespace vantrel::scripting
