#include "security/GranteeListParts.h"

#include "security/GrantKinds.h"
#include "shell/Resources.h"
#include "shell/grid/TextSearch.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVariantAnimation>

DisplayList<TDatabaseUser> GranteesMatching(const RowList<TDatabaseUser>& all,
                                            const QString& text) {
    if (text.isEmpty() || text == kGranteeSearchHint)
        return AllRows(all);
    const TextSearch search(text);
    return RowsWhere(all, [&](const TDatabaseUser& u) { return search.foundIn(u.USERNAME); });
}

void FillGranteeItems(QListWidget* list, const DisplayList<TDatabaseUser>& rows) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const TDatabaseUser* row : rows) {
        auto* item = new QListWidgetItem(row->USERNAME, list);
        item->setIcon(TfmResources::image(IdTypeImage(row->USERTYPE)));
        item->setData(Qt::UserRole, row->USERTYPE);
        item->setSizeHint(QSize(0, 40));
    }
    list->setCurrentRow(-1);
}

void FollowGranteeHint(QLineEdit* edit, const QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && edit->text() == kGranteeSearchHint)
        edit->clear();
    else if (event->type() == QEvent::FocusOut && edit->text().isEmpty())
        edit->setText(kGranteeSearchHint);
}

QVariantAnimation* StartPromptPulse(QLabel* label, QObject* parent) {
    auto* pulse = new QVariantAnimation(parent);
    pulse->setStartValue(0);
    pulse->setKeyValueAt(0.5, 255);
    pulse->setEndValue(0);
    pulse->setDuration(2600);
    pulse->setLoopCount(-1);
    QObject::connect(pulse, &QVariantAnimation::valueChanged, label, [label](const QVariant& v) {
        label->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, %1);").arg(v.toInt()));
    });
    pulse->start();
    return pulse;
}

void StopPromptPulse(QVariantAnimation* pulse, QLabel* label) {
    pulse->stop();
    label->setStyleSheet(QStringLiteral("color: black;"));
}
