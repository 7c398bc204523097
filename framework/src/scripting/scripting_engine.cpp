/*
 * Closes the owned Lua state when the engine is destroyed; the assertion requires that a state was
 * handed over at construction.
 */
#include "scripting/scripting_engine.h"

#include <cstddef>
#include <utility>

#include "logging/assertion.h"

namespace vantrel::scripting {

ScriptingEngine::ScriptingEngine(std::string name, lua_State* state)
    : name_(std::move(name)), lua_state_(state) {}

ScriptingEngine::~ScriptingEngine() {
    VANTREL_ASSERT(lua_state_ != NULL);
    lua_close(lua_state_);
    lua_state_ = nullptr;
}

}  // namespace vantrel::scripting
