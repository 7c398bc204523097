#pragma once

#include <string>

#include "data_compiler/level_file.h"
#include "data_compiler/source_document.h"

namespace quillmere::data {

// A level source, one XML file per level:
//
//   <level width="2048" height="1536" title="The first flask">
//     <stock type="flask" count="2"/>                   placeable apparatus for the player
//     <apparatus type="timer_big_vertical_red" x="900" y="700" angle="90" name="t1" param="5"/>
//     <target object="target_01" x="1600" y="1300" state="liquid" colour="blue"/>
//     <source x="300" y="200" state="liquid" colour="red"/>
//     <obstacle object="wall_01" x="1024" y="1400" angle="-15" name="door"/>
//     <link from="t1" to="door"/>
//   </level>
//
// Positions are level pixels (160 to the metre), y down; angles are degrees, clockwise on
// screen. Objects are written in source order, links after them. Compiling refuses, with the
// line, anything the game's level builder would stop on or get wrong.
LevelFile compileLevelSource(const SourceDocument& source);

// The level as source text, the form above: it compiles back to the same bytes.
std::string levelSourceText(const LevelFile& level);

}  // namespace quillmere::data
