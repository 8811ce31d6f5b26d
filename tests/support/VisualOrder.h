#pragma once

#include <QChar>
#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <map>

// The characters of a text in the order they appear on screen from left to right, when a
// widget of the given layout direction lays it out on one line (as an item view or an edit
// does); the invisible direction marks and isolates are left out.
inline QString VisualOrder(const QString& text, Qt::LayoutDirection direction) {
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    std::multimap<qreal, QChar> byPosition;
    for (int at = 0; at < text.size(); ++at) {
        if (text[at].category() == QChar::Other_Format)
            continue;
        const QList<QGlyphRun> runs = line.glyphRuns(at, 1);
        if (!runs.isEmpty() && !runs.first().positions().isEmpty())
            byPosition.insert({runs.first().positions().first().x(), text[at]});
    }
    QString shown;
    for (const auto& [x, c] : byPosition)
        shown += c;
    return shown;
}
