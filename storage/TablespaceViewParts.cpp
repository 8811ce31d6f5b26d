#include "storage/TablespaceViewParts.h"

#include "shell/AppState.h"
#include "shell/FlowLayout.h"
#include "shell/grid/GridView.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

db::Connection& TablespaceConnection(const TablespacePageHost& host) {
    return host.connection ? *host.connection : SQLConnection();
}

std::vector<int> TablespacePartitions(const TablespacePageHost& host) {
    return host.dbPartitions ? host.dbPartitions() : std::vector<int>();
}

QWidget* BuildViewToolBar(QWidget* parent, std::initializer_list<ViewButton> buttons,
                          std::map<QString, QPushButton*>& byName, QLabel* copyText) {
    auto* bar = new QWidget(parent);
    // The groups wrap onto a second row on a narrow screen, and a group wider than the
    // screen wraps its own buttons.
    auto* layout = new FlowLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    std::map<QString, FlowLayout*> groups;
    for (const ViewButton& spec : buttons) {
        const QString group = QString::fromLatin1(spec.group);
        if (!groups.count(group)) {
            auto* box = new QGroupBox(group, bar);
            groups[group] = new FlowLayout(box);
            layout->addWidget(box);
        }
        auto* button = new QPushButton(QString::fromLatin1(spec.caption), bar);
        button->setObjectName(QString::fromLatin1(spec.name));
        groups[group]->addWidget(button);
        byName[button->objectName()] = button;
    }
    if (copyText && groups.count(QStringLiteral("Copy")))
        groups[QStringLiteral("Copy")]->addWidget(copyText);
    return bar;
}

QLineEdit* ViewSearchEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(true);
    edit->setMinimumWidth(240);
    return edit;
}

QLabel* ViewCopyText(const char* name, QWidget* parent) {
    auto* text = new QLabel(parent);
    text->setObjectName(QString::fromLatin1(name));
    // Room for the text from the start, so that showing it moves nothing.
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(kTablespaceCopiedText));
    return text;
}

void LayOutView(QWidget* view, QWidget* toolBar, std::initializer_list<QWidget*> beside,
                GridView* grid, QLineEdit* search) {
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(toolBar);
    for (QWidget* widget : beside)
        top->addWidget(widget);
    top->addStretch();
    layout->addLayout(top);
    auto* strip = new QHBoxLayout;
    QLabel* count = grid->countLabel();
    count->setMinimumWidth(
        count->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999 Records Found")));
    strip->addWidget(count);
    strip->addWidget(search);
    strip->addWidget(grid->markedOnlyBox());
    strip->addStretch();
    layout->addLayout(strip);
    layout->addWidget(grid, 1);
}

namespace {

class FocusInAction : public QObject {
public:
    FocusInAction(QLineEdit* edit, std::function<void()> action)
        : QObject(edit), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void RunOnFocusIn(QLineEdit* edit, std::function<void()> action) {
    edit->installEventFilter(new FocusInAction(edit, std::move(action)));
}

QString OwnerTypeImageName(const QString& ownerType) {
    return ownerType.trimmed().toUpper() == QLatin1String("U")
               ? QStringLiteral("ImageUserObject")
               : QStringLiteral("ImageSystemObject");
}

QString TrackModImageName(const QString& trackModState) {
    static const std::map<QString, QString> images{
        {QStringLiteral("DIRTY"), QStringLiteral("imageTBSDirty")},
        {QStringLiteral("CLEAN"), QStringLiteral("imageTBSClean")},
        {QStringLiteral("UNAVAILABLE"), QStringLiteral("imageTBSUnavailable")},
        {QStringLiteral("ININCREMENTAL"), QStringLiteral("imageTBSInIncremental")},
        {QStringLiteral("READFULL"), QStringLiteral("ImageTbsReadFull")},
        {QStringLiteral("READINCREMENTAL"), QStringLiteral("ImageTbsReadIncremental")}};
    const auto found = images.find(trackModState.trimmed());
    return found == images.end() ? QString() : found->second;
}

QString DataTypeText(const QString& code) {
    static const std::map<QString, QString> texts{
        {QStringLiteral("A"), QStringLiteral("REGULAR")},
        {QStringLiteral("L"), QStringLiteral("LARGE")},
        {QStringLiteral("T"), QStringLiteral("SYSTEM TEMPORARY")},
        {QStringLiteral("U"), QStringLiteral("USER TEMPORARY")}};
    const auto found = texts.find(code.trimmed());
    return found == texts.end() ? QString() : found->second;
}
