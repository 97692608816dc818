#pragma once

// Qt
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QSize;
class QString;

// Every picture the program shows, drawn in one place: the window at start,
// the build's rasters, the installed icon's PNG and the artwork test all
// render an SVG through RenderSvg, so they cannot drift apart.
namespace ui {

// The SVG drawn to fill size (in pixels at 1 device pixel per pixel) on a
// transparent ground, at ratio device pixels per pixel, as premultiplied
// ARGB32. A file that is no readable SVG, or an empty size, gives a null
// image.
QImage RenderSvg(const QString &file, QSize size, qreal ratio = 1.0);

// Drawn once at the screen's pixel density; the widgets only copy pixels.
// Where the build rendered the picture already (".argb" beside the SVG, for
// 1 device pixel per pixel), its pixels are taken as they are.
QPixmap RenderPicture(const QString &file, QSize size);

// The folder list's small folder, open or closed.
QIcon FolderIcon(bool open);

} // namespace ui
