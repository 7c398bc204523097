#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_compiler/object_file.h"
#include "data_compiler/source_document.h"

namespace quillmere::data {

// An object source, one XML file per object file:
//
//   <object>                                          version="16": an older version byte
//     <image name="glass" src="flask.svg"/>           an SVG (or PNG) beside the source
//     <layer name="body" image="glass">                width and height: the image's
//       <box left="-40" top="-60" width="80" height="20"/>
//       <circle x="0" y="30" radius="25" role="sensor"/>
//       <polygon role="attractor">                     counter-clockwise on screen
//         <point x="-10" y="0"/> <point x="10" y="0"/> <point x="0" y="-20"/>
//       </polygon>
//       <output x="0" y="70"/>
//       <frame x="0" y="0" angle="0"/>                  or <frame hidden="1"/>
//     </layer>
//     <layer name="bubbles.xml"/>                       an animated layer: its clip file
//   </object>
//
// Coordinates are pixels from the centre of the layer's image, y down (320 to the metre);
// angles are degrees, clockwise on screen. Shape roles: "solid" (default), "sensor" (an
// apparatus's input), "attractor". Layers stack in source order, the first at the bottom.
// Every layer has the same number of frames; a layer without frames shows at the object's
// centre in every frame, and an object without any has one frame.
struct CompiledObject {
    ObjectFile object;
    std::vector<std::filesystem::path> inputs;  // the image files read, for the build's deps
};

// Gives the PNG bytes of an image file, or throws std::runtime_error saying why not.
using ImageLoader = std::function<std::vector<std::uint8_t>(const std::filesystem::path&)>;

// `folder` is the source file's folder, where image paths start; `dataPath` the object's path
// in the data folder, such as "obstacles/wall_01.albo". SourceError on the first fault.
CompiledObject compileObjectSource(const SourceDocument& source,
                                   const std::filesystem::path& folder, const std::string& dataPath,
                                   const ImageLoader& loadImage);

// The object as source text in the form above. Its images are named "image<slot>.png", which
// `imageFileName` gives, so a dump whose images are written beside it compiles to the same
// bytes.
std::string objectSourceText(const ObjectFile& object);
std::string imageFileName(std::size_t slot);

}  // namespace quillmere::data
