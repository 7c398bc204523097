/*
 * Checks that a ScriptingEngine keeps its Lua state open while any holder remains, such as a
 * LuaClass built on it, and that constructing one without a state dies on an assertion.
 */
#include "scripting/scripting_engine.h"

#include <gtest/gtest.h>

#include <memory>

#include "scripting/lua_script.h"

namespace vantrel::scripting {
namespace {

// A Lua state with one object whose finaliser raises `closed` when the state is closed.
lua_State* stateReportingClose(bool& closed) {
    lua_State* state = luaL_newstate();
    *static_cast<bool**>(lua_newuserdata(state, sizeof(bool*))) = &closed;
    lua_newtable(state);
    lua_pushcfunction(state, [](lua_State* s) {
        **static_cast<bool**>(lua_touserdata(s, 1)) = true;
        return 0;
    });
    lua_setfield(state, -2, "__gc");
    lua_setmetatable(state, -2);
    // Kept in the registry, the witness stays reachable, so its __gc runs only when the state
    // itself is closed.
    lua_setfield(state, LUA_REGISTRYINDEX, "closeWitness");
    return state;
}

TEST(ScriptingEngineTest, ClosesItsStateWhenTheLastHolderGoes) {
    bool closed = false;
    auto engine = std::make_shared<ScriptingEngine>("game", stateReportingClose(closed));
    EXPECT_EQ(engine->getName(), "game");
    auto script = std::make_unique<LuaClass>(engine, "Alembic");
    EXPECT_EQ(script->getEngine(), engine);
    EXPECT_EQ(script->getName(), "Alembic");

    // The script still holds the engine, so its state must stay open here.
    engine.reset();
    EXPECT_FALSE(closed);
    script.reset();
    EXPECT_TRUE(closed);
}

TEST(ScriptingEngineDeathTest, EngineWithoutStateFails) {
    EXPECT_DEATH({ ScriptingEngine engine("empty", nullptr); },
                 "Assertion failed: lua_state_ != NULL");
}

}  // namespace
}  // namespace vantrel::scripting
