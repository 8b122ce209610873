#pragma once
// The character encoding of a document's file. The editor keeps a document in memory as UTF-8
// or, for a file that is not valid UTF-8, as the Windows-1252 bytes it was read as; a file in
// any other encoding is translated on load and on save only, like its line breaks.
#include "editor/document_codec.h"

#include <span>
#include <string>
#include <string_view>

namespace vq {

enum class FileEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Windows1252, Latin1, Latin9 };

// Every encoding, in the order the menus list them.
std::span<const FileEncoding> fileEncodings();
// As the status bar shows it: "UTF-8", "UTF-8 BOM", "UTF-16 LE"...
const char *encodingName(FileEncoding e);
// A short key for names of menu entries and stored values: "Utf8Bom", "Latin9"...
const char *encodingKey(FileEncoding e);

// A byte order mark names its encoding; then valid UTF-8; else Windows-1252.
FileEncoding detectFileEncoding(std::string_view fileBytes);

struct MemoryText {
    std::string bytes;        // what the editor keeps
    DocumentCodec::Kind kind; // how it reads them
};

// The file's bytes as the editor keeps them. A byte order mark of the encoding is dropped;
// what UTF-16 cannot decode (a lone surrogate, an odd last byte) becomes U+FFFD.
MemoryText toMemory(std::string &&fileBytes, FileEncoding e);
// The bytes a save writes. A character the encoding cannot hold is written as an HTML numeric
// entity; a stray byte the editor kept goes back as that byte in the 8-bit encodings.
std::string toFile(std::string_view memory, const DocumentCodec &codec, FileEncoding e);

} // namespace vq
