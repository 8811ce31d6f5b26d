#include "monitoring/SnapshotFields.h"

#include "shell/Formatting.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include <type_traits>
#include <variant>

namespace {

using SnapDbField = decltype(SnapDbColumn::field);

const QHash<QString, SnapDbField>& snapshotFieldsByName() {
    static const QHash<QString, SnapDbField> byName = [] {
        QHash<QString, SnapDbField> map;
        for (const SnapDbColumn& column : SnapDbColumns)
            map.insert(QLatin1String(column.name), column.field);
        return map;
    }();
    return byName;
}

QString snapshotNumberText(double value, SnapshotFormat format) {
    switch (format) {
    case SnapshotFormat::Size:
        return FormatSize(QStringLiteral("bytes"), 0, value);
    case SnapshotFormat::General:
        return FormatGeneral(value);
    case SnapshotFormat::Integer:
        return QString::number(qint64(value));
    default:
        return FormatCount(value);
    }
}

} // namespace

QString SnapshotDateTimeText(const QDateTime& value) {
    if (value.isValid() && value.time() == QTime(0, 0))
        return FormatDate(value.date());
    return FormatDateTime(value);
}

QString SnapshotValueText(const TSnapDB& row, const char* column, SnapshotFormat format) {
    const auto it = snapshotFieldsByName().find(QLatin1String(column));
    if (it == snapshotFieldsByName().end())
        return {};
    return std::visit(
        [&](auto member) -> QString {
            const auto& value = row.*member;
            using Field = std::remove_cv_t<std::remove_reference_t<decltype(value)>>;
            if constexpr (std::is_same_v<Field, QString>)
                return value;
            else if constexpr (std::is_same_v<Field, QDateTime>)
                return SnapshotDateTimeText(value);
            else if constexpr (std::is_same_v<Field, int>)
                return QString::number(value);
            else
                return snapshotNumberText(value, format);
        },
        *it);
}

QLineEdit* AddSnapshotField(QGridLayout* layout, int row, int column, const SnapshotField& field,
                            const QString& designText) {
    QWidget* panel = layout->parentWidget();
    auto* label = new QLabel(QString::fromUtf8(field.label), panel);
    auto* edit = new QLineEdit(designText, panel);
    edit->setObjectName(QString::fromLatin1(field.objectName));
    edit->setReadOnly(true);
    layout->addWidget(label, row, column * 2);
    layout->addWidget(edit, row, column * 2 + 1);
    return edit;
}
