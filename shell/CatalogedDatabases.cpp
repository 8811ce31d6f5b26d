#include "shell/CatalogedDatabases.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shell/ConnectionForm.h"
#include "shell/DatabaseDirectory.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kConnected = QStringLiteral("Connection successfully established");

// Only one window at a time, however often the button is pressed while it is open.
int openWindows = 0;

QString CommandFailedText() {
    return QStringLiteral("An error occurred when trying to read the db2 databases cataloged in "
                          "this local machine.\n"
                          "You'd probably have to install, or source the db2 client, and "
                          "catalog the remote databases you want to manage");
}

QString NoFileText() {
    return QStringLiteral("An error occurred when creatinge file ") + ListFileDisplayPath() +
           QStringLiteral("\nManually type your alias, user name, password, and optionally a "
                          "comment and connect to the desired database\n"
                          "Once connection is established, your data will be saved");
}

QString NoDatabaseText() {
    return QStringLiteral("No cataloged database found in the file ") + ListFileDisplayPath() +
           QStringLiteral(" after running \"db2 list db directory\"\n"
                          "Catalog first the databases you want connectivity to. If you are sure "
                          "your databases are cataloged, type them manually\n"
                          "Once connection is established, your data will be saved");
}

// Enter in one of the four edits runs the test, also while the button is disabled.
class EnterRunsTest : public QObject {
public:
    EnterRunsTest(TfmCatalogedDatabases* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                RunHandler(window_, [this] { window_->btnConnTestClick(); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfmCatalogedDatabases* window_;
};

// The import's steps in order, each letting events through as it waits: whether it went
// well, and the message when it did not.
struct ImportStep {
    bool (*done)();
    QString (*failure)(); // nullptr for a pause, which cannot fail
};

bool DeleteOldFile() {
    DeleteListFile(); // whether there was one or not
    return true;
}

bool CommandSucceeds() {
    return RunAndWait() == 0;
}

bool FileListsADatabase() {
    return !ListFileHasNoDatabase();
}

template <int DirectoryImportWaits::*wait> bool Pause() {
    WaitKeepingEventsAlive(ImportWaits().*wait);
    return true;
}

const ImportStep kImportSteps[] = {
    {DeleteOldFile, nullptr},
    {CommandSucceeds, CommandFailedText},
    {Pause<&DirectoryImportWaits::afterCommand>, nullptr},
    {WaitForListFile, NoFileText},
    {Pause<&DirectoryImportWaits::beforeCheck>, nullptr},
    {FileListsADatabase, NoDatabaseText},
    {Pause<&DirectoryImportWaits::beforeWindow>, nullptr},
};

// Has the command window write the list file and checks it: the message of the first
// check that fails, empty when the file lists a database. A window asked to close meanwhile
// ends the import after that step, with nothing to show.
std::optional<QString> ProduceListFile() {
    bool closing = false;
    CancelOffer offer(nullptr, [&closing] { closing = true; });
    HourglassGuard hourglass;
    for (const ImportStep& step : kImportSteps) {
        const bool done = step.done();
        if (closing)
            return std::nullopt;
        if (!done)
            return step.failure();
    }
    return QString();
}

} // namespace

TfmCatalogedDatabases::TfmCatalogedDatabases(TfmConnectionForm& connectionForm, QWidget* parent)
    : QDialog(parent), connectionForm_(connectionForm) {
    setObjectName(QStringLiteral("fmCatalogedDatabases"));
    setWindowTitle(QStringLiteral("Local db2 DB Directory"));
    setWindowFlag(Qt::Tool);
    setFixedSize(604, 576);
    buildWindow();
    FormCreate();
    ++openWindows;
}

TfmCatalogedDatabases::~TfmCatalogedDatabases() {
    --openWindows;
}

void TfmCatalogedDatabases::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto label = [&](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setWordWrap(true);
        layout->addWidget(l);
    };
    label("Select a Database to connect to. Test connection and Press Ok to save it");
    label("Tap on the database name to select it. Type the user name and password. Test "
          "Connectivity and accept to register it. ");
    ListBoxCatalogedDB = new QListWidget(this);
    ListBoxCatalogedDB->setObjectName(QStringLiteral("ListBoxCatalogedDB"));
    layout->addWidget(ListBoxCatalogedDB, 1);

    auto* form = new QFormLayout;
    auto* enter = new EnterRunsTest(this);
    auto edit = [&](const char* caption, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1StringView(name));
        e->installEventFilter(enter);
        connect(e, &QLineEdit::textChanged, this,
                Guarded(this, &TfmCatalogedDatabases::edtDBNameChange));
        form->addRow(QString::fromLatin1(caption), e);
        return e;
    };
    edtDBName = edit("DB Alias/ Name:", "edtDBName");
    edtuserName = edit("User Name:", "edtuserName");
    edtPassword = edit("Password:", "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtComment = edit("Description/comment:", "edtComment");
    chkShowPassword = new QCheckBox(QStringLiteral("Show Password"), this);
    chkShowPassword->setObjectName(QStringLiteral("chkShowPassword"));
    form->addRow(QString(), chkShowPassword);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    btnConnTest = new QPushButton(QStringLiteral("Test Connectivity"), this);
    btnConnTest->setObjectName(QStringLiteral("btnConnTest"));
    btnConnTest->setEnabled(false);
    btnConnTest->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnConnTest);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(ListBoxCatalogedDB, &QListWidget::itemClicked, this,
            Guarded(this, &TfmCatalogedDatabases::ListBoxCatalogedDBClick));
    connect(ListBoxCatalogedDB, &QListWidget::itemDoubleClicked, this,
            Guarded(this, &TfmCatalogedDatabases::ListBoxCatalogedDBClick));
    connect(ListBoxCatalogedDB, &QListWidget::currentRowChanged, this, [this] {
        RunHandler(this, [this] {
            ListBoxCatalogedDBClick();
            edtuserName->setFocus();
        });
    });
    connect(chkShowPassword, &QCheckBox::toggled, this, [this](bool shown) {
        RunHandler(this, [&] {
            edtPassword->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        });
    });
    connect(btnConnTest, &QPushButton::clicked, this,
            Guarded(this, &TfmCatalogedDatabases::btnConnTestClick));
    ConnectCloseButton(this, btnClose);
}

void TfmCatalogedDatabases::FormCreate() {
    QStringList aliases;
    if (!ReadCatalogedAliases(aliases)) {
        Dialogs().message(this, QStringLiteral("Unable to find or open the file ") +
                                    ListFileDisplayPath());
        return;
    }
    ListBoxCatalogedDB->clear();
    ListBoxCatalogedDB->addItems(aliases);
}

void TfmCatalogedDatabases::ListBoxCatalogedDBClick() {
    if (QListWidgetItem* item = ListBoxCatalogedDB->currentItem())
        edtDBName->setText(item->text());
}

void TfmCatalogedDatabases::edtDBNameChange() {
    btnConnTest->setEnabled(!edtDBName->text().isEmpty() && !edtuserName->text().isEmpty());
}

QString TfmCatalogedDatabases::TestCatalogedConnection() const {
    // A connection of its own: the shared one keeps serving the main window.
    db::Connection connection;
    connection.setAlias(edtDBName->text());
    connection.setUser(edtuserName->text());
    connection.setPassword(edtPassword->text());
    try {
        connection.open();
        connection.close();
        return kConnected;
    } catch (const db::DbError& error) {
        return error.message();
    }
}

void TfmCatalogedDatabases::btnConnTestClick() {
    const QString status = TestCatalogedConnection();
    if (status != kConnected) {
        Dialogs().message(this,
                          QStringLiteral("Connection error retrived by the server:\r") + status);
        return;
    }
    if (Dialogs().question(
            this,
            QStringLiteral("Connection successfully established. Save Conenction information?")))
        RegisterCatalogedConnection();
}

bool TfmCatalogedDatabases::IsAliasRegistered(const QString& alias) const {
    return FindStoredConnection(connectionForm_.storedConnections(), alias) != nullptr;
}

void TfmCatalogedDatabases::RegisterCatalogedConnection() {
    const QString alias = edtDBName->text().trimmed();
    if (IsAliasRegistered(alias)) {
        Dialogs().message(this, QStringLiteral("This database alias is already registered"));
        return;
    }
    auto entry = std::make_unique<TUserInfo>();
    entry->DATABASE = alias;
    entry->USERNAME = edtuserName->text().trimmed();
    entry->PASSWORD = edtPassword->text();
    entry->COMMENT = edtComment->text();
    connectionForm_.appendStoredConnection(std::move(entry));
}

void TfmCatalogedDatabases::btnCatalogedDBClick(TfmConnectionForm& connectionForm) {
    // The waits run the event loop: a second press meanwhile must not start another run.
    static bool running = false;
    if (running)
        return;
    running = true;
    const std::optional<QString> failure = ProduceListFile();
    running = false;
    if (!failure)
        return;
    if (!failure->isEmpty()) {
        Dialogs().message(&connectionForm, *failure);
        return;
    }
    if (openWindows > 0)
        return;
    TfmCatalogedDatabases window(connectionForm, &connectionForm);
    Dialogs().exec(&window);
}
