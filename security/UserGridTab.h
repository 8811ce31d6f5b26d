#pragma once

#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/grid/Grid.h"
#include "shell/grid/GridReselect.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

namespace db {
class Connection;
}

// One sub-tab of the Users tab, whatever its rows: what the tab control and the grantee
// list need of it.
class UserSubTab {
public:
    virtual ~UserSubTab() = default;
    // The tab control's page this sub-tab fills.
    virtual QWidget* page() const = 0;
    // Frees the lists, reads the grantee's rows anew, shows them all. A failing read leaves
    // the grid empty, its flags cleared and its buttons disabled, and passes the error on.
    virtual void load(const QString& grantee, const QString& granteeType) = 0;
    virtual void releaseLists() = 0;
    // A grant or revoke went through somewhere: the rows read may be out of date.
    virtual void markOutdated() = 0;
    // Reads the rows again, when out of date, keeping the search, marks, sort and choice.
    virtual void readAgainIfOutdated() = 0;
};

// How one sub-tab is made: its controls' names, its columns, search and reader.
template <class Row> struct UserGridSpec {
    const char* grid;
    const char* countText;
    const char* searchEdit = nullptr;       // nullptr: no search edit
    const char* modifyButton = nullptr;     // nullptr: none
    const char* propertiesButton = nullptr; // nullptr: none
    // Entering the search edit clears "Show Only Marked Records" (and so filters again).
    bool enterClearsMarkedOnly = false;
    std::vector<Column<Row>> columns;
    std::vector<SortField<Row>> sortFields;
    typename Grid<Row>::Filter filter; // empty: every loaded row
    std::function<RowList<Row>(db::Connection&, const QString& grantee, const QString& type)> read;
    // The object's window; empty: the button is a placeholder and stays disabled.
    std::function<void(QWidget* owner, db::Connection&, const Row&)> openProperties;
    // The grant window of the selected row; empty: the Modify button stays disabled.
    std::function<void(QWidget* owner, db::Connection&, const Row&)> modify{};
};

template <class Row> class UserGridTab : public QObject, public UserSubTab {
public:
    UserGridTab(QWidget* page, UserGridSpec<Row> spec, SortState* sortState,
                std::function<db::Connection&()> connection)
        : page_(page), read_(std::move(spec.read)), openProperties_(std::move(spec.openProperties)),
          modifySelected_(std::move(spec.modify)), connection_(std::move(connection)),
          enterClearsMarkedOnly_(spec.enterClearsMarkedOnly) {
        GridSetup<Row> setup;
        setup.names =
            NamesFor<Row>(QString::fromLatin1(spec.grid), QString::fromLatin1(spec.countText));
        // A record is told by its texts (names, grantor...), not by the privileges a change
        // alters, so that a re-read finds it again.
        for (const Column<Row>& column : spec.columns)
            if (column.spec.kind == CellKind::Text)
                keyTexts_.push_back(column.text);
        setup.columns = std::move(spec.columns);
        setup.sortFields = std::move(spec.sortFields);
        setup.sortState = sortState;
        grid_ = new Grid<Row>(std::move(setup), page);
        grid_->setLoader(
            [this](const QString&) { return read_(connection_(), grantee_, granteeType_); });
        if (spec.filter)
            grid_->setFilter(std::move(spec.filter));
        bar_ = new QHBoxLayout;
        if (spec.searchEdit) {
            search_ = new QLineEdit(page);
            search_->setObjectName(QString::fromLatin1(spec.searchEdit));
            search_->setClearButtonEnabled(true);
            search_->setMinimumWidth(220);
            // Typing filters the loaded rows; Enter reads nothing.
            grid_->bindSearchEdit(search_, false);
            search_->installEventFilter(this);
            bar_->addWidget(search_);
        }
        if (grid_->markedOnlyBox())
            bar_->addWidget(grid_->markedOnlyBox());
        bar_->addWidget(grid_->countLabel());
        grid_->countLabel()->setMinimumWidth(grid_->countLabel()->fontMetrics().horizontalAdvance(
            QStringLiteral("9,999,999 Records Found")));
        bar_->addStretch();
        properties_ = addButton(spec.propertiesButton, "Properties");
        modify_ = addButton(spec.modifyButton, "Modify");
        if (properties_ && openProperties_) {
            grid_->bindRowActions({properties_});
            QObject::connect(properties_, &QPushButton::clicked, this,
                             [this] { RunHandler(page_, [this] { openSelected(); }); });
        }
        auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
        layout->addLayout(bar_);
        layout->addWidget(grid_, 1);
        if (modify_ && modifySelected_) {
            modifyClick_ = QObject::connect(modify_, &QPushButton::clicked, this, [this] {
                RunHandler(page_, [this] { modifySelected(); });
            });
        }
        for (auto signal :
             {&GridView::refreshed, &GridView::markChanged, &GridView::selectionChanged})
            QObject::connect(grid_, signal, this, [this] { updateButtons(); });
        updateButtons();
    }

    ~UserGridTab() override {
        for (const QString& name : launchers_)
            Launchers().Unregister(name);
    }

    // With rows marked, Modify pops the menu: "Selected Record" modifies the selected row,
    // "Marked Multiple Records" runs marked over the marked rows of the loaded list (hidden
    // ones included); each item is enabled while there is what it acts on. Afterwards the
    // grantee's rows are read again.
    void bindMarkedModify(
        TfmResource2* resources2, const char* menu,
        std::function<void(QWidget*, db::Connection&, const DisplayList<Row>&)> marked) {
        if (!resources2 || !modify_ || !modifySelected_)
            return;
        QObject::disconnect(modifyClick_);
        marksModify_ = true;
        updateButtons();
        resources2->BindButton(modify_, QString::fromLatin1(menu),
                               [this] { return grid_->anyMarked(); });
        if (QMenu* popup = resources2->menu(QString::fromLatin1(menu)))
            QObject::connect(popup, &QMenu::aboutToShow, this, [this, popup] {
                const QList<QAction*> items = popup->actions();
                items.first()->setEnabled(grid_->selectedDisplayRow() != nullptr);
                items.last()->setEnabled(grid_->anyMarked());
            });
        for (const PopupMenuEntry& entry : TfmResource2::DispatchTable()) {
            if (QLatin1String(entry.menu) != QLatin1String(menu))
                continue;
            launchers_ = {QString::fromLatin1(entry.selectedLauncher),
                          QString::fromLatin1(entry.multipleLauncher)};
            Launchers().Register(launchers_[0],
                                 [this] { RunHandler(page_, [this] { modifySelected(); }); });
            Launchers().Register(launchers_[1], [this, marked = std::move(marked)] {
                RunHandler(page_, [&] {
                    marked(page_->window(), connection_(), grid_->markedRows());
                    readAgain();
                });
            });
        }
    }

    QWidget* page() const override { return page_; }
    Grid<Row>* grid() const { return grid_; }
    QLineEdit* searchEdit() const { return search_; }
    QHBoxLayout* bar() const { return bar_; }

    void load(const QString& grantee, const QString& granteeType) override {
        grantee_ = grantee;
        granteeType_ = granteeType;
        outdated_ = false;
        if (search_) {
            const QSignalBlocker quiet(search_);
            search_->clear();
        }
        grid_->load(QString());
    }

    void releaseLists() override {
        grid_->freeLists();
        grid_->refresh();
    }

    void markOutdated() override { outdated_ = true; }
    void readAgainIfOutdated() override {
        if (outdated_ && grid_->lists().hasLoaded())
            readAgain();
    }

    void openSelected() {
        const Row* selected = grid_->selectedDisplayRow();
        if (!selected || !openProperties_)
            return;
        // A copy: the window outlives nothing of the grid, yet the row stays as it was read.
        const Row row = *selected;
        openProperties_(page_->window(), connection_(), row);
    }

    // The grant window for the selected row; afterwards the grantee's rows are read again.
    void modifySelected() {
        const Row* selected = grid_->selectedDisplayRow();
        if (!selected || !modifySelected_)
            return;
        const Row row = *selected;
        modifySelected_(page_->window(), connection_(), row);
        readAgain();
    }

    // The grantee's rows read again after a change, keeping the search, the marks, the sort
    // and the chosen record.
    void readAgain() {
        outdated_ = false;
        ReloadKeepingChoice(grid_, [this](const Row& row) {
            QStringList texts;
            for (const auto& text : keyTexts_)
                texts << text(row);
            return texts.join(QChar(0x1f));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == search_ && event->type() == QEvent::FocusIn && enterClearsMarkedOnly_ &&
            grid_->markedOnlyBox() && grid_->markedOnlyBox()->isChecked())
            RunRefresh(page_, [this] {
                grid_->markedOnlyBox()->setChecked(false);
                grid_->showMarkedOnly(false);
            });
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* addButton(const char* name, const char* caption) {
        if (!name)
            return nullptr;
        auto* button = new QPushButton(QString::fromLatin1(caption), page_);
        button->setObjectName(QString::fromLatin1(name));
        bar_->addWidget(button);
        return button;
    }

    // Properties follows the selection (bound above). Modify is usable while rows are shown
    // and it has what to act on: the selected row, or marked rows (hidden ones too, for
    // "Marked Multiple Records"). Without a window either stays disabled.
    void updateButtons() {
        if (properties_ && !openProperties_)
            properties_->setEnabled(false);
        if (modify_)
            modify_->setEnabled(
                modifySelected_ && grid_->lists().displayCount() > 0 &&
                (grid_->selectedDisplayRow() || (marksModify_ && grid_->anyMarked())));
        if (QCheckBox* all = grid_->markAllBox())
            all->setEnabled(grid_->lists().displayCount() > 0);
    }

    QWidget* page_;
    Grid<Row>* grid_ = nullptr;
    QLineEdit* search_ = nullptr;
    QHBoxLayout* bar_ = nullptr;
    QPushButton* properties_ = nullptr;
    QPushButton* modify_ = nullptr;
    std::function<RowList<Row>(db::Connection&, const QString&, const QString&)> read_;
    std::function<void(QWidget*, db::Connection&, const Row&)> openProperties_;
    std::function<void(QWidget*, db::Connection&, const Row&)> modifySelected_;
    std::function<db::Connection&()> connection_;
    bool enterClearsMarkedOnly_;
    QMetaObject::Connection modifyClick_;
    bool marksModify_ = false; // Modify also acts on the marked rows
    bool outdated_ = false;    // a grant went through since the rows were read
    QStringList launchers_; // registered by bindMarkedModify
    std::vector<std::function<QString(const Row&)>> keyTexts_;
    QString grantee_;
    QString granteeType_;
};
