#include "shell/ConnectionForm.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shell/AppState.h"
#include "shell/ConnectionReaders.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Preferences.h"
#include "shell/ScreenFit.h"
#include "shell/WaitGuard.h"
#include "shell/grid/GridModel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndexList>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

struct StoredConnectionColumn {
    ColumnSpec spec; // an empty sort key: the header does not sort
    QString TUserInfo::*field;
    bool masked; // asterisks at reduced opacity instead of the text
};

// The grid's columns, left to right.
const StoredConnectionColumn Columns[] = {
    {{"databaseName", "Database Name", sortkey::databasealias, CellKind::Text, 110},
     &TUserInfo::DATABASE,
     false},
    {{"userName", "User Name", sortkey::username, CellKind::Text, 120},
     &TUserInfo::USERNAME,
     false},
    {{"userPassword", "Password", QString(), CellKind::Text, 135}, &TUserInfo::PASSWORD, true},
    {{"userSavePassword", "Don't Save Password", sortkey::savepassword, CellKind::Check, 20},
     &TUserInfo::NOTSAVED,
     false},
    {{"userComment", "Description", sortkey::comment, CellKind::Text, 240},
     &TUserInfo::COMMENT,
     false},
};

const QString Yes = QStringLiteral("YES");
const QString HiddenPassword = QStringLiteral("***************");
constexpr int RowHeight = 21;
constexpr double PasswordOpacity = 0.4;

const QString TipText = QStringLiteral(
    "Register your databases from the list of the db2 local client db directory, or manually "
    "fill the boxes below to connect.");
const QString ReleaseErrorText =
    QStringLiteral("Velquar returns this error when trying to retrieve the db2 version:");
const QString ConnectErrorText =
    QStringLiteral("The provided connection info returns the following error:");
const QString NotDeletedText = QStringLiteral("Database not found. It was not deleted");
const QString EmptyAliasText =
    QStringLiteral("Type the alias of the database to connect to: the alias is empty.");

QString ReleaseRefusedText(double release) {
    return QStringLiteral("The current database version you are trying to connect is db2: ") +
           FormatGeneral(release) +
           QStringLiteral(". Velquar101 supports db2 LUW version 10.1 only.");
}

QString NoMonitoringRightText(const QString& user) {
    return QStringLiteral("User ") + user +
           QStringLiteral(" is neither instance owner nor member of the SYSMON group. ") +
           QStringLiteral("Monitoring functionalities requiring administrative functions will "
                          "be disable or may improperly work. ") +
           QStringLiteral("You should request your db2 administrator to include your user id "
                          "in the db2 ") +
           QStringLiteral("SYSMON administrative group");
}

bool ReleaseIsSupported(double release) {
    return qRound(release * 10) == 101;
}

template <class W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* button = Named(new QPushButton(QString::fromLatin1(text), parent), name);
    button->setAutoDefault(false); // Enter belongs to the connect sequence
    return button;
}

std::function<void(TfmConnectionForm&)>& CatalogedImport() {
    static std::function<void(TfmConnectionForm&)> import;
    return import;
}

// What an attempt may change and a refused attempt must put back.
struct ConnectionSnapshot {
    QString alias, user, password;
    QString ConnectedAlias;
    double Db2Release;
    bool ConnectionAccepted;

    static ConnectionSnapshot take(const db::Connection& c) {
        const AppState& app = App();
        return {c.alias(),          c.user(),       c.password(),
                app.ConnectedAlias, app.Db2Release, app.ConnectionAccepted};
    }
    void restore(db::Connection& c) const {
        c.close();
        c.setAlias(alias);
        c.setUser(user);
        c.setPassword(password);
        App().ConnectedAlias = ConnectedAlias;
        App().Db2Release = Db2Release;
        App().ConnectionAccepted = ConnectionAccepted;
    }
};

} // namespace

TfmConnectionForm::TfmConnectionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmConnectionForm"));
    setWindowTitle(QStringLiteral("User registered db2 databases"));
    buildWindow();
    fitScreen();
    TipPanel->setVisible(GetBoolParameter(pref::showDB2dbDirTip, true));
    InitializeDataConnections();
    // The window opens with its first row chosen and shown.
    if (!ListToDisplay.empty()) {
        choose(ListToDisplay.front());
        showEntry(*ListToDisplay.front());
    }
}

TfmConnectionForm::~TfmConnectionForm() {
    // The model borrows the display list; let it go first.
    GridOfStoredDatabases->setModel(nullptr);
}

// 630 by 812 as designed, but never taller than the screen's free area: on a 768-pixel
// screen Close and Connect stay reachable (the grid takes what is lost).
void TfmConnectionForm::fitScreen() {
    FitWindowOnScreen(this, QSize(630, 812));
}

void TfmConnectionForm::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTipPanel());
    layout->addWidget(new QLabel(QStringLiteral("Registered db2 databases"), this));
    auto* searchRow = new QHBoxLayout;
    ClearEdtDatabaseName = Named(new QLineEdit(this), "ClearEdtDatabaseName");
    ClearEdtDatabaseName->setClearButtonEnabled(true);
    ClearEdtDatabaseName->installEventFilter(this);
    searchRow->addWidget(ClearEdtDatabaseName);
    btnCatalogedDB = Button("List db directory", "btnCatalogedDB", this);
    searchRow->addWidget(btnCatalogedDB);
    layout->addLayout(searchRow);
    layout->addWidget(buildGrid(), 1);
    layout->addLayout(buildEdits());

    auto* buttons = new QHBoxLayout;
    btnReload = Button("Delete", "btnReload", this);
    buttons->addWidget(btnReload);
    buttons->addStretch();
    btnClose = Button("Close", "btnClose", this);
    buttons->addWidget(btnClose);
    Button2 = Button("Connect", "Button2", this);
    Button2->setEnabled(false);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connectHandlers();
}

QWidget* TfmConnectionForm::buildTipPanel() {
    TipPanel = Named(new QFrame(this), "TipPanel");
    TipPanel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(TipPanel);
    auto* tip = new QLabel(TipText, TipPanel);
    tip->setWordWrap(true);
    layout->addWidget(tip);
    chkDontShowTip =
        Named(new QCheckBox(QStringLiteral("don't show me next time"), TipPanel), "chkDontShowTip");
    layout->addWidget(chkDontShowTip);
    return TipPanel;
}

QWidget* TfmConnectionForm::buildGrid() {
    GridOfStoredDatabases = Named(new QTableView(this), "GridOfStoredDatabases");
    model_ = new GridModel(this, this);
    GridOfStoredDatabases->setModel(model_);
    GridOfStoredDatabases->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridOfStoredDatabases->setSelectionMode(QAbstractItemView::SingleSelection);
    GridOfStoredDatabases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridOfStoredDatabases->setAlternatingRowColors(true);
    GridOfStoredDatabases->verticalHeader()->hide();
    GridOfStoredDatabases->verticalHeader()->setDefaultSectionSize(RowHeight);
    fitColumns();
    GridOfStoredDatabases->horizontalHeader()->setSectionsClickable(true);
    return GridOfStoredDatabases;
}

// The designed widths do not hold the header texts within the designed window: each
// column shows at least its whole header, the masked password column only as much as its
// asterisks need, and the description takes what is left.
void TfmConnectionForm::fitColumns() {
    QHeaderView* header = GridOfStoredDatabases->horizontalHeader();
    constexpr int cellMargins = 12; // left and right of a cell's text
    const int last = int(std::size(Columns)) - 1;
    for (int c = 0; c <= last; ++c) {
        int width = c == last ? 0 : Columns[c].spec.width; // the last one stretches
        if (Columns[c].masked)
            width = std::min(
                width, GridOfStoredDatabases->fontMetrics().horizontalAdvance(HiddenPassword) +
                           cellMargins);
        GridOfStoredDatabases->setColumnWidth(c, std::max(width, header->sectionSizeHint(c)));
    }
    header->setStretchLastSection(true);
}

QLayout* TfmConnectionForm::buildEdits() {
    auto* form = new QFormLayout;
    auto edit = [&](const char* label, const char* name) {
        auto* e = Named(new QLineEdit(this), name);
        form->addRow(QString::fromLatin1(label), e);
        return e;
    };
    edtDatabaseName = edit("Database Name:", "edtDatabaseName");
    edtUserName = edit("User Name:", "edtUserName");
    edtPassword = edit("User Password:", "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtComment = edit("Description:", "edtComment");
    chkShowPassword =
        Named(new QCheckBox(QStringLiteral("Show Password"), this), "chkShowPassword");
    form->addRow(QString(), chkShowPassword);
    return form;
}

void TfmConnectionForm::connectHandlers() {
    connect(chkDontShowTip, &QCheckBox::toggled, this, [this](bool on) {
        RunHandler(this, [&] { SetBoolParameter(pref::showDB2dbDirTip, !on, this); });
    });
    connect(ClearEdtDatabaseName, &QLineEdit::textChanged, this,
            Guarded(this, &TfmConnectionForm::ClearEdtDatabaseNameTyping));
    connect(btnCatalogedDB, &QPushButton::clicked, this,
            Guarded(this, &TfmConnectionForm::btnCatalogedDBClick));
    // The selection, not the current row: a grid given the keys makes a row current and
    // chooses none.
    connect(GridOfStoredDatabases->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] {
                if (!selectingFromCode_)
                    RunHandler(this, [this] { GridOfStoredDatabasesSelChanged(); });
            });
    // A click fills the edits also on the row already selected (the first one at opening).
    for (auto signal : {&QTableView::clicked, &QTableView::doubleClicked})
        connect(GridOfStoredDatabases, signal, this,
                Guarded(this, &TfmConnectionForm::GridOfStoredDatabasesSelChanged));
    connect(GridOfStoredDatabases->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { RunHandler(this, [&] { headerClick(column); }); });
    for (QLineEdit* e : {edtDatabaseName, edtUserName, edtPassword, edtComment})
        connect(e, &QLineEdit::textChanged, this,
                Guarded(this, &TfmConnectionForm::edtDatabaseNameChange));
    connect(chkShowPassword, &QCheckBox::toggled, this, [this](bool on) {
        RunHandler(this,
                   [&] { edtPassword->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    });
    connect(btnReload, &QPushButton::clicked, this,
            Guarded(this, &TfmConnectionForm::btnReloadClick));
    ConnectCloseButton(this, btnClose);
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TfmConnectionForm::Button2Click));
}

int TfmConnectionForm::gridRowCount() const {
    return int(ListToDisplay.size());
}

int TfmConnectionForm::gridColumnCount() const {
    return int(std::size(Columns));
}

const ColumnSpec& TfmConnectionForm::gridColumn(int column) const {
    return Columns[column].spec;
}

QVariant TfmConnectionForm::gridCell(int row, int column, int role) const {
    const StoredConnectionColumn& c = Columns[column];
    const QString& value = ListToDisplay[size_t(row)]->*c.field;
    if (c.spec.kind == CellKind::Check)
        return role == Qt::CheckStateRole ? QVariant(value == Yes ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    if (role == Qt::DisplayRole)
        return c.masked && !value.isEmpty() ? HiddenPassword : value;
    if (role == Qt::ForegroundRole && c.masked) {
        QColor faded = palette().color(QPalette::Text);
        faded.setAlphaF(PasswordOpacity);
        return faded;
    }
    return {};
}

void TfmConnectionForm::gridSetMark(int row, bool checked) {
    RunHandler(this, [&] {
        GridOfStoredDatabasesSetValue(row, checked);
        model_->rowChanged(row);
    });
}

template <class Change> void TfmConnectionForm::refreshGrid(Change change, const TUserInfo* keep) {
    model_->displayAboutToChange();
    change();
    model_->displayChanged();
    choose(keep);
}

void TfmConnectionForm::choose(const TUserInfo* entry) {
    const auto at = std::find(ListToDisplay.begin(), ListToDisplay.end(), entry);
    selectingFromCode_ = true;
    if (entry && at != ListToDisplay.end())
        GridOfStoredDatabases->selectRow(int(at - ListToDisplay.begin()));
    else
        GridOfStoredDatabases->selectionModel()->clear(); // no row chosen, none current
    selectingFromCode_ = false;
}

void TfmConnectionForm::sortDisplay() {
    std::sort(ListToDisplay.begin(), ListToDisplay.end(), [this](auto* a, auto* b) {
        return CompareStoredConnections(*a, *b, ColumnToSortBy, sortDirection) < 0;
    });
}

TUserInfo* TfmConnectionForm::selectedEntry() const {
    // Not the current row: a control-click unselects a row and leaves it current.
    const QModelIndexList selected = GridOfStoredDatabases->selectionModel()->selectedRows();
    return selected.isEmpty() ? nullptr : entryAt(selected.front().row());
}

TUserInfo* TfmConnectionForm::entryAt(int row) const {
    return row >= 0 && row < int(ListToDisplay.size()) ? ListToDisplay[size_t(row)] : nullptr;
}

void TfmConnectionForm::InitializeDataConnections() {
    ClearEdtDatabaseName->setText(SearchPlaceholder);
    refreshGrid(
        [this] {
            ListToDisplay.clear();
            StoredConnectionList fresh = LoadStoredConnections();
            keepChanges(fresh);
            list = std::move(fresh);
            ListToDisplay = FilterStoredConnections(list, ClearEdtDatabaseName->text());
            ColumnToSortBy = sortkey::databasealias;
            sortDirection = true;
            sortDisplay();
        },
        nullptr); // a list read anew: no row is chosen
}

void TfmConnectionForm::ClearEdtDatabaseNameTyping() {
    // Filtering shows the stored order; a header click sorts again. The edits keep what they
    // show: the chosen entry, still chosen, or what was typed.
    refreshGrid(
        [this] { ListToDisplay = FilterStoredConnections(list, ClearEdtDatabaseName->text()); },
        selectedEntry());
}

bool TfmConnectionForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearEdtDatabaseName) {
        if (event->type() == QEvent::FocusIn && ClearEdtDatabaseName->text() == SearchPlaceholder)
            ClearEdtDatabaseName->clear();
        else if (event->type() == QEvent::FocusOut && ClearEdtDatabaseName->text().isEmpty())
            ClearEdtDatabaseName->setText(SearchPlaceholder);
    }
    return QDialog::eventFilter(watched, event);
}

void TfmConnectionForm::GridOfStoredDatabasesSelChanged() {
    const TUserInfo* entry = selectedEntry();
    if (!entry)
        return;
    showEntry(*entry);
    edtPassword->setFocus();
    edtPassword->selectAll();
}

void TfmConnectionForm::showEntry(const TUserInfo& entry) {
    edtDatabaseName->setText(entry.DATABASE);
    edtUserName->setText(entry.USERNAME);
    edtPassword->setText(entry.PASSWORD);
    edtComment->setText(entry.COMMENT);
    edtDatabaseNameChange();
}

void TfmConnectionForm::GridOfStoredDatabasesSetValue(int row, bool checked) {
    // The cell's own entry: there is one entry per alias, so this is also the stored one.
    TUserInfo& entry = *ListToDisplay[size_t(row)];
    entry.NOTSAVED = checked ? Yes : QStringLiteral("NO");
    noteChange(entry, NotSavedField);
}

void TfmConnectionForm::noteChange(const TUserInfo& entry, unsigned fields) {
    changed_[AliasIdentity(entry.DATABASE)] |= fields;
}

void TfmConnectionForm::keepChanges(StoredConnectionList& fresh) {
    QHash<QString, TUserInfo*> read;
    for (const auto& entry : fresh)
        read.insert(AliasIdentity(entry->DATABASE), entry.get());
    for (auto& mine : list) {
        const QString identity = AliasIdentity(mine->DATABASE);
        const unsigned fields = changed_.value(identity);
        if (!fields)
            continue;
        TUserInfo* stored = read.value(identity);
        if (!stored) {
            fresh.push_back(std::move(mine));
            continue;
        }
        if (fields & UserField)
            stored->USERNAME = mine->USERNAME;
        if (fields & PasswordField)
            stored->PASSWORD = mine->PASSWORD;
        if (fields & CommentField)
            stored->COMMENT = mine->COMMENT;
        if (fields & NotSavedField)
            stored->NOTSAVED = mine->NOTSAVED;
    }
}

bool TfmConnectionForm::saveChanges() {
    std::vector<StoredConnectionChange> changes;
    for (const auto& entry : list)
        if (const unsigned fields = changed_.value(AliasIdentity(entry->DATABASE)))
            changes.push_back({entry.get(), fields});
    if (!SaveStoredConnectionChanges(changes))
        return false;
    changed_.clear();
    return true;
}

void TfmConnectionForm::edtDatabaseNameChange() {
    Button2->setEnabled(!edtDatabaseName->text().isEmpty() && !edtUserName->text().isEmpty() &&
                        !edtPassword->text().isEmpty());
}

void TfmConnectionForm::headerClick(int column) {
    const QString& key = Columns[column].spec.sortKey;
    if (key.isEmpty())
        return;
    sortDirection = !sortDirection;
    ColumnToSortBy = key;
    SortGrid();
}

void TfmConnectionForm::SortGrid() {
    // The chosen entry moves with the sort: Delete and Connect act on it, not on its old row.
    refreshGrid([this] { sortDisplay(); }, selectedEntry());
    GridOfStoredDatabasesSelChanged();
}

void TfmConnectionForm::btnReloadClick() {
    const TUserInfo* entry = selectedEntry();
    if (!entry)
        return; // an empty alias would delete every stored connection
    const QString identity = AliasIdentity(entry->DATABASE);
    switch (DeleteStoredConnectionKey(entry->DATABASE)) {
    case DeleteOutcome::Deleted:
        changed_.remove(identity);
        InitializeDataConnections();
        // Nothing is chosen, so a second press removes nothing; the removed entry's values
        // go with it.
        showEntry(TUserInfo());
        break;
    case DeleteOutcome::NotFound:
        changed_.remove(identity); // asked to go: a save does not bring it back
        Dialogs().message(this, NotDeletedText);
        break;
    case DeleteOutcome::NotWritten:
        Dialogs().message(this, RegistryWriteFailedText);
        break;
    }
}

void TfmConnectionForm::btnCatalogedDBClick() {
    if (CatalogedImport())
        CatalogedImport()(*this);
}

void TfmConnectionForm::appendStoredConnection(std::unique_ptr<TUserInfo> entry) {
    noteChange(*entry, AllFields);
    refreshGrid(
        [&] {
            ListToDisplay.push_back(entry.get());
            list.push_back(std::move(entry));
        },
        selectedEntry());
}

void TfmConnectionForm::setCatalogedImport(std::function<void(TfmConnectionForm&)> import) {
    CatalogedImport() = std::move(import);
}

void TfmConnectionForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        RunHandler(this, [this] { Button2Click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmConnectionForm::ConnectWithUserInfo(const TUserInfo& entry) {
    HourglassGuard hourglass;
    db::Connection& connection = SQLConnection();
    const ConnectionSnapshot before = ConnectionSnapshot::take(connection);
    connection.close(); // an open session would keep serving the previous database
    connection.setAlias(entry.DATABASE);
    connection.setUser(entry.USERNAME);
    connection.setPassword(entry.PASSWORD);
    try {
        connection.open();
    } catch (const db::DbError& error) {
        Dialogs().message(this, ConnectErrorText + QLatin1Char('\n') + error.message());
        before.restore(connection);
        return false;
    }
    QString status;
    App().Db2Release = GetDb2Release(connection, status);
    if (status != QLatin1String("OK")) {
        Dialogs().message(this, ReleaseErrorText + QLatin1Char('\n') + status);
        before.restore(connection);
        return false;
    }
    // A release other than 10.1 is refused: nothing may keep reading that database.
    if (!ReleaseIsSupported(App().Db2Release)) {
        Dialogs().message(this, ReleaseRefusedText(App().Db2Release));
        before.restore(connection);
        return false;
    }
    App().ConnectedAlias = entry.DATABASE;
    return true;
}

void TfmConnectionForm::CheckMonitoringRight() {
    db::Connection& connection = SQLConnection();
    const QString user = edtUserName->text().trimmed();
    bool allowed = true;
    if (!IsUserInSysmonGroup(connection, user))
        allowed = user.toUpper() == GetInstanceName(connection);
    App().MonitoringAllowed = allowed;
    if (!allowed)
        App().MonitoringAllowed = CanReadSnapshots(connection);
}

void TfmConnectionForm::Button2Click() {
    // A DB2 alias holds no blanks: those typed around it are no part of it.
    const QString alias = edtDatabaseName->text().trimmed();
    if (alias.isEmpty()) {
        // No stored entry or connection can be named by an empty alias.
        Dialogs().message(this, EmptyAliasText);
        edtDatabaseName->setFocus();
        return;
    }
    auto entry = std::make_unique<TUserInfo>();
    entry->DATABASE = alias.toUpper();
    entry->USERNAME = edtUserName->text();
    entry->PASSWORD = edtPassword->text();
    entry->COMMENT = edtComment->text();
    const ConnectionSnapshot before = ConnectionSnapshot::take(SQLConnection());
    if (!ConnectWithUserInfo(*entry)) {
        edtPassword->setFocus();
        edtPassword->selectAll();
        return;
    }
    try {
        CheckMonitoringRight();
    } catch (...) {
        // As at the release gate: nothing may keep working on a connection not accepted.
        before.restore(SQLConnection());
        throw;
    }
    const QString connected = entry->DATABASE;
    refreshGrid(
        [&] {
            if (UpdateStoredConnection(list, std::move(entry)))
                ListToDisplay = FilterStoredConnections(list, ClearEdtDatabaseName->text());
        },
        selectedEntry());
    noteChange(*FindStoredConnection(list, connected), LoginFields);
    App().ConnectionAccepted = true;

    if (!App().MonitoringAllowed)
        Dialogs().message(this, NoMonitoringRightText(edtUserName->text()));
    accept();
    // Only what was changed here: what another copy of the program stored since this window
    // read its list stays.
    if (!saveChanges())
        Dialogs().message(this, RegistryWriteFailedText);
}

bool TfmConnectionForm::run(QWidget* parent, QString* userName, QString* comment) {
    TfmConnectionForm dialog(parent);
    const bool accepted = Dialogs().exec(&dialog) == QDialog::Accepted;
    if (userName)
        *userName = dialog.edtUserName->text();
    if (comment)
        *comment = dialog.edtComment->text();
    return accepted;
}

bool ShowConnectionDialog(QWidget* parent) {
    return TfmConnectionForm::run(parent);
}
