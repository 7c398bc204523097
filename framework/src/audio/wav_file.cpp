/*
 * Reads a whole sound file through the resource manager into one nedmalloc block and parses its
 * layout in place. The samples are never copied: WavFile::samples points into the block at the
 * parsed data offset. Each failure is logged with the file's name and gives none.
 */
#include "audio/wav_file.h"

#include <physfs.h>

#include <span>

#include "common/ned_malloc.h"
#include "engine/resources/resource_manager.h"
#include "logging/log.h"

namespace vantrel::audio {

// The block comes from nedmalloc, so it goes back through nedfree.
void WavFile::BlockDeleter::operator()(std::uint8_t* block) const {
    nedfree(block);
}

std::optional<WavFile> readWavFile(const engine::ResourceManager& resources,
                                   const std::string& name) {
    const std::shared_ptr<engine::Resource> resource = resources.getResource(name);
    if (resource == nullptr) {
        VANTREL_LOG(logERROR) << "readWavFile: " << name << ": file not found";
        return std::nullopt;
    }
    PHYSFS_File* handle = resource->openForRead();
    // A handle that did not open and a length that could not be found both end up as -1 and share
    // the same error.
    const PHYSFS_sint64 length = handle != nullptr ? PHYSFS_fileLength(handle) : -1;
    if (length < 0) {
        VANTREL_LOG(logERROR) << "readWavFile: " << name << ": file cannot be opened";
        return std::nullopt;
    }

    WavFile file;
    // The length has been checked non-negative, so the cast keeps its value.
    const auto size = static_cast<std::size_t>(length);
    file.image.reset(static_cast<std::uint8_t*>(nedmalloc(size)));
    if (file.image == nullptr) {
        VANTREL_LOG(logERROR) << "readWavFile: " << name << ": no memory for " << size << " bytes";
        return std::nullopt;
    }
    // An empty file skips the read; parseWav then rejects it because it is shorter than the RIFF
    // tag.
    if (size > 0 && resource->read(file.image.get(), size) != 1) {
        VANTREL_LOG(logERROR) << "readWavFile: " << name << ": file cannot be read";
        return std::nullopt;
    }
    resource->close();

    std::string reason;
    const std::optional<WavLayout> layout =
        parseWav(std::span<const std::uint8_t>(file.image.get(), size), reason);
    if (!layout) {
        VANTREL_LOG(logERROR) << "readWavFile: " << name << ": " << reason;
        return std::nullopt;
    }
    // The layout holds an offset rather than a pointer, and the block keeps its address when the
    // WavFile is moved out, so samples() stays valid for the caller.
    file.layout = *layout;
    return file;
}

}  // namespace vantrel::audio
