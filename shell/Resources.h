#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QStringList>

class QWidget;

// The hidden memo every copy handler fills and copies: lines go to the clipboard as one
// text, a line break between them.
struct ClipboardMemo {
    QStringList Lines;
    void Clear() { Lines.clear(); }
    void CopyToClipboard() const;
};

// The resource module: the named status images that grid cells and detail windows show,
// and the named styles that controls look up. One exists per run, created by the main
// window at start-up and freed at shut-down; Resources() finds it. While it exists, grid
// cells find their images here and among the application-state images of TfmResource2.
class TfmResources : public QObject {
    Q_OBJECT
public:
    TfmResources();
    ~TfmResources() override;

    // Status images by name (e.g. "ImageGreenCheck"); a null icon for an unknown name.
    static QIcon image(const QString& name);
    // A drawing of the icon set by its file name without ".svg" (e.g. "lock-closed").
    static QIcon drawing(const QString& file);
    static QPixmap pixmap(const QString& name, int size = 16);
    static QStringList imageNames();

    // Style sheets by style name (e.g. "Edit1StyleGray"); empty for an unknown name.
    static QString styleSheet(const QString& name);
    static QStringList styleNames();
    // Gives the widget the named style; returns false when there is none by that name.
    static bool applyStyle(QWidget* widget, const QString& name);

    ClipboardMemo InvisibleMemo;
};

// The resource module of this run; nullptr before start-up and after shut-down.
TfmResources* Resources();
// Puts the lines on the clipboard through the resource module's memo.
void CopyLinesToClipboard(const QStringList& lines);
