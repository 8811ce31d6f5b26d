#include "tables/TableObjectPageParts.h"

#include "shell/Handler.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>

namespace {

class FocusRefilter : public QObject {
public:
    FocusRefilter(QLineEdit* edit, std::function<void()> refilter)
        : QObject(edit), edit_(edit), refilter_(std::move(refilter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::FocusIn)
            RunRefresh(edit_, refilter_);
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* edit_;
    std::function<void()> refilter_;
};

} // namespace

void RefilterOnFocus(QLineEdit* edit, std::function<void()> refilter) {
    edit->installEventFilter(new FocusRefilter(edit, std::move(refilter)));
}

QString UniqueRuleImage(const QString& uniqueRule) {
    if (uniqueRule == QLatin1String("D"))
        return QStringLiteral("ImageAllowDuplicates");
    if (uniqueRule == QLatin1String("U"))
        return QStringLiteral("ImageUniqueIndex");
    if (uniqueRule == QLatin1String("P"))
        return QStringLiteral("ImagePrimarykey");
    return {};
}
