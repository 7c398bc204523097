#pragma once

#include <cstdint>
#include <vector>

#include "data_compiler/source_document.h"

namespace quillmere::data {

// A sound source, synthesised into a 16-bit mono PCM WAV file:
//
//   <sound rate="22050" length="0.3">                 samples a second; seconds in all
//     <tone wave="sine" from="880" to="440" start="0" length="0.2" volume="0.5"
//           attack="0.005" release="0.1" decay="0.05"/>
//     <notes wave="triangle" beat="0.25" volume="0.3" release="0.05">C4 E4 G4:2 - C5</notes>
//   </sound>
//
// Waves: sine, square, triangle, saw, noise. A tone glides from one pitch (Hz) to the other,
// rises over its attack, falls over its release, and with a decay fades by e every that many
// seconds. Notes play one after the other from `start`, each a beat long or a number of beats
// after ":"; "-" rests. Everything past `length` is cut, so a loop ends on its last beat.
// The voices are summed; a sum beyond full scale is refused rather than clipped.
std::vector<std::uint8_t> compileSoundSource(const SourceDocument& source);

}  // namespace quillmere::data
