/*
 * Lists the statements of one package version in a grid and shows the text of the selected one
 * beside it. The constructor builds the grid's four columns, a word-wrap box and a read-only text
 * pane in a horizontal splitter. It also ties grid refreshes and selection changes to
 * showSelectedStatement. PerformAll stores the package keys, then LoadStatements installs a loader
 * that reads with those keys and loads the grid at once. PerformAll's result tells the caller
 * whether any rows are displayed.
 */
#include "objects/TfmPackageStatements.h"

#include "objects/PropertyForm.h"
#include "objects/RoutineReaders.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

using S = TPackageStatement;

// Builds a text column for an int member of TPackageStatement through a pointer to member, so one
// helper serves STMTNO, SECTNO and SEQNO; e.g. an STMTNO of 12 shows as "12".
Column<S> pstmNumberColumn(const char* name, const char* header, int S::*field, int width) {
    return TextColumn<S>(
        QString::fromLatin1(name), QString::fromLatin1(header), QString(),
        [field](const S& r) { return QString::number(r.*field); }, width);
}

} // namespace

TfmPackageStatements::TfmPackageStatements(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmPackageStatements"),
                        QStringLiteral("Package Statements"), 975, 621);
    auto* layout = new QVBoxLayout(this);
    texPackageName = PropertyLabel("texPackageName", this);
    AddPropertyTitleStrip(layout, texPackageName);

    GridSetup<S> setup;
    setup.names = {QStringLiteral("GridPackageStatements"), {}, {}, QStringLiteral("txtCount")};
    setup.columns = {pstmNumberColumn("StatementNo", "Statement No.", &S::STMTNO, 90),
                     pstmNumberColumn("SectionNo", "Section No.", &S::SECTNO, 90),
                     pstmNumberColumn("SeqNo", "Seq. No.", &S::SEQNO, 90),
                     TextColumn<S>("version", "Version", QString(), &S::VERSION, 120)};
    GridPackageStatements = new Grid<S>(std::move(setup), this);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(GridPackageStatements->countLabel());
    leftLayout->addWidget(GridPackageStatements, 1);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    chkWordWrap = new QCheckBox(QStringLiteral("Word Wrap"), right);
    chkWordWrap->setObjectName(QStringLiteral("chkWordWrap"));
    // The box starts ticked to match the WidgetWidth wrap set on the pane below. It is ticked
    // before the connect, so no handler runs for this initial state.
    chkWordWrap->setChecked(true);
    auto* textHeader = new QHBoxLayout;
    textHeader->addWidget(new QLabel(QStringLiteral("Statement Text:"), right));
    textHeader->addStretch();
    textHeader->addWidget(chkWordWrap);
    rightLayout->addLayout(textHeader);
    Memo1 = new QPlainTextEdit(right);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    rightLayout->addWidget(Memo1, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setSizes({420, 555});
    layout->addWidget(splitter, 1);

    // Ticking gives WidgetWidth wrapping and unticking gives NoWrap, so the pane always follows
    // the box.
    connect(chkWordWrap, &QCheckBox::toggled, this, [this](bool wrap) {
        RunHandler(this, [&] {
            Memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        });
    });
    // A refresh and a selection change both refill the text, so the pane is updated after each
    // load as well as on each new selection.
    for (auto signal : {&GridView::refreshed, &GridView::selectionChanged})
        connect(GridPackageStatements, signal, this, &TfmPackageStatements::showSelectedStatement);
}

bool TfmPackageStatements::PerformAll(const QString& apkgShema, const QString& apkGname,
                                      const QString& version) {
    pkgSchema = apkgShema;
    pkgname = apkGname;
    pkgVersion = version;
    texPackageName->setText(QStringLiteral("Package: ") + pkgSchema + QLatin1Char('.') + pkgname);
    LoadStatements();
    // Counts the rows the grid displays, not the rows read.
    return GridPackageStatements->lists().displayCount() > 0;
}

void TfmPackageStatements::LoadStatements() {
    // The loader reads pkgSchema, pkgname and pkgVersion when it runs, not when it is set, so they
    // must be assigned first, as PerformAll does. The string the grid passes in is ignored.
    GridPackageStatements->setLoader([this](const QString&) {
        HourglassGuard hourglass;
        return GetPackageStatements(connection_, pkgSchema, pkgname, pkgVersion);
    });
    GridPackageStatements->load(QString());
}

void TfmPackageStatements::showSelectedStatement() {
    // With no selected row the previous text stays; the pane scrolls to the top in either case.
    if (const S* row = GridPackageStatements->selectedDisplayRow())
        Memo1->setPlainText(row->TEXT);
    Memo1->verticalScrollBar()->setValue(0);
}
