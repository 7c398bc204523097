#include "fonts/text_line.h"

#include <algorithm>
#include <new>
#include <utility>

#include "common/resizable_pool.h"
#include "common/small_object_allocator.h"
#include "logging/assertion.h"

namespace vantrel::graphics {
namespace {

ResizablePool<GlyphEntry, 1024>& entryPool() {
    static ResizablePool<GlyphEntry, 1024> pool;
    return pool;
}

}  // namespace

void* GlyphEntry::operator new(std::size_t size) {
    VANTREL_ASSERT(size == sizeof(GlyphEntry));
    return entryPool().allocate();
}

void GlyphEntry::operator delete(void* entry) {
    entryPool().free(entry);
}

TextLine::~TextLine() {
    for (GlyphEntry* entry = first; entry != nullptr;) {
        delete std::exchange(entry, entry->next);
    }
    // Unlinked one by one, so a long chain does not recurse.
    for (std::unique_ptr<TextLine> rest = std::move(next); rest != nullptr;) {
        rest = std::move(rest->next);
    }
}

void* TextLine::operator new(std::size_t size) {
    void* line = SmallObjectAllocator::instance()->allocate(size);
    if (line == nullptr) {
        throw std::bad_alloc();
    }
    return line;
}

void TextLine::operator delete(void* line) {
    SmallObjectAllocator::instance()->deallocate(line);
}

void TextLine::append(std::unique_ptr<GlyphEntry> entry) {
    GlyphEntry* added = entry.release();
    added->previous = last;
    added->next = nullptr;
    if (last != nullptr) {
        last->next = added;
    } else {
        first = added;
    }
    last = added;
    minY = std::min(minY, added->y + added->glyph->yMin);
    maxY = std::max(maxY, added->y + added->glyph->yMax);
}

}  // namespace vantrel::graphics
