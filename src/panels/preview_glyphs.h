#pragma once
// The small pictures of the preview's tool bar, drawn rather than shipped, so they look the
// same with or without an icon theme.
#include <QIcon>

namespace vq {

enum class PreviewGlyph {
    Open,
    Reload,
    Back,
    Forward,
    Stop,
    Search,
    Home,
    FontSize,
    Source,
    Email,
    GoTo
};

QIcon previewGlyph(PreviewGlyph glyph);

} // namespace vq
