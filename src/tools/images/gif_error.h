#pragma once
// Failures of the GIF codec: a number and a text of our own, shown as "%d [%s]". The numbers
// below 200 are giflib's, the others the checks we make on what giflib lets through.
#include <stdexcept>
#include <string>

namespace vq {

enum GifErrorCode {
    GifNoImages = 200,
    GifPixelOutOfRange = 201,
    GifBackgroundOutOfRange = 202,
    GifImageOutsideScreen = 203,
    GifPictureTooLarge = 204,
    GifTooManyColors = 205,
    GifImageDataMissing = 206,
};

// The text for a codec error number (giflib's or ours).
std::string gifErrorText(int code);

class GifCodecError : public std::runtime_error {
public:
    explicit GifCodecError(int code);
    int code() const { return code_; }
    std::string text() const { return gifErrorText(code_); }

private:
    int code_;
};

} // namespace vq
