/*
 * Builds the "file:line: reason" text for SourceError while keeping each part separately. A line
 * of zero or less leaves out the ":line" part.
 */
#include "data_compiler/source_error.h"

namespace quillmere::data {
namespace {

std::string describe(const std::string& file, int line, const std::string& reason) {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
}

}  // namespace

SourceError::SourceError(std::string file, int line, std::string reason)
    : std::runtime_error(describe(file, line, reason)),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

}  // namespace quillmere::data
