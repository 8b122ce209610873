/*
 * Keeps one file's bytes through a load, a single in-place compression and a save. LoadFromFile
 * resets the sizes, flag and error, Compress runs compressHtml with the public options at most
 * once per load, and SaveToFile writes whatever data_ holds.
 */
#include "tools/compressor/html_compressor.h"

namespace vq {

bool THTMLCompressor::LoadFromFile(const std::string &fileName)
{
    // Reset before reading, so a failed load leaves no compressed state from an earlier file.
    compressedSize_ = 0;
    compressed_ = false;
    lastError_.reset();
    try {
        data_ = readWholeFile(fileName);
    } catch (const FileError &e) {
        data_.clear();
        loadedSize_ = 0;
        lastError_ = e;
        return false;
    }
    loadedSize_ = static_cast<std::int64_t>(data_.size());
    return true;
}

void THTMLCompressor::Compress()
{
    // A zero loadedSize_ covers both "nothing loaded" and an empty file.
    if (loadedSize_ == 0 || compressed_)
        return;
    compressHtml(data_, options);
    data_.shrink_to_fit();
    compressedSize_ = static_cast<std::int64_t>(data_.size());
    compressed_ = true;
}

bool THTMLCompressor::SaveToFile(const std::string &fileName)
{
    lastError_.reset();
    // Does not require Compress first: uncompressed data is written as loaded.
    if (loadedSize_ == 0)
        return false; // an empty source writes no file
    try {
        writeFileAtomically(fileName, data_);
    } catch (const FileError &e) {
        lastError_ = e;
        return false;
    }
    return true;
}

} // namespace vq
