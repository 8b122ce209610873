#pragma once
// The HTML compressor: loads one file, compresses it once, saves the result.
#include "base/file_error.h"
#include "tools/compressor/compressor_passes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vq {

class THTMLCompressor {
public:
    CompressorOptions options;

    // Replaces the data by the file's bytes; false (with lastError()) when it cannot be read.
    bool LoadFromFile(const std::string &fileName);
    // Compresses the loaded data once; nothing without data or when already done.
    void Compress();
    // Writes the data (compressed or as loaded) so that a failed write keeps the old file.
    // False without data or when the file cannot be written (see lastError()).
    bool SaveToFile(const std::string &fileName);

    std::int64_t loadedSize() const { return loadedSize_; }
    std::int64_t compressedSize() const { return compressedSize_; }
    bool compressed() const { return compressed_; }
    const std::string &data() const { return data_; }
    // The file error of the last load or save that failed on one.
    const std::optional<FileError> &lastError() const { return lastError_; }

private:
    std::string data_;
    std::int64_t loadedSize_ = 0;
    std::int64_t compressedSize_ = 0;
    bool compressed_ = false;
    std::optional<FileError> lastError_;
};

} // namespace vq
