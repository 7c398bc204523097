#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <optional>

namespace vantrel::data {

// Where TiXmlDocument::Parse, reading `text` in `encoding`, would first hold more than `limit`
// elements open at once: the offset of that element's '<'. None when it never would, up to the
// text's end or to the fault that stops it. The parser recurses once for every open element and
// has no bound of its own, so a text is measured with this before it is parsed. The scan reads
// the markup as the parser does, with the parser's own readers of text, comments, CDATA,
// declarations, attributes and names, so that nothing it skips hides an element from the count.
std::optional<std::size_t> firstElementDeeperThan(const char* text, TiXmlEncoding encoding,
                                                  int limit);

}  // namespace vantrel::data
