#pragma once

#include "model/MonitoringRows.h"
#include "objects/DdlLaunchers.h"
#include "platform/db/Connection.h"
#include "shell/DataUnit.h"
#include "shell/Handler.h"
#include "shell/ReaderTemplate.h"
#include "shell/grid/GridSort.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class FunctionsPage;
class PackagesPage;
class ProceduresPage;
struct ObjectPageHost;
class ModulesPage;
class WorkActionsPage;
class WorkClassesPage;
class WorkLoadsPage;
struct WlmPageHost;
class CaptionTabWidget;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class SizeUnitGroup;
class SchemasPage;
class SequencesPage;
class TableSpaceListView;
class TableSpaceGraphView;
class TableSpaceSkewView;
class TableSpaceStatusView;
struct TablespacePageHost;
class TablesPage;
class TempTablesPage;
class ColumnsPage;
class IndexesPage;
class ConstraintsPage;
class TriggersPage;
class SnapshotsFrame;
class UsersPage;
class RolesPage;
class TfmResource2;
class TfmResources;
struct StartupResets;

// What the connection dialog reports when it closes.
struct ConnectionChoice {
    bool accepted = false; // closed with OK on an accepted connection
    QString description;   // the connection's comment, shown large in the header
};

// The main window: header strip, the tab control with every tab and page, the main menu,
// the floating progress panel and the one database connection.
class TMainClientForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainClientForm(QWidget* parent = nullptr);
    ~TMainClientForm() override;

    // The start-up sequence; false when the start-up connection dialog was cancelled
    // without any accepted connection (the program then ends without showing the window).
    bool FormCreate();
    // The shut-down sequence; runs once, whichever way the window is closed.
    void FormClose();

    // Window caption := captionText + " " + status, painted before the caller goes on.
    void SetCaptionStatus(const QString& status);
    void ExecuteCommand(const QString& command, QString& result);

    // A page of the tab control by its objectName (e.g. "TabItemApplicationRunning"); a tab
    // with one page is its own page. Later tabs add their controls to page(...)->layout().
    QWidget* page(const QString& objectName) const;
    // A tab control by objectName: "TabControlMainForm" or a tab's sub-tab control.
    CaptionTabWidget* tabControl(const QString& objectName) const;

    // Shows the connection dialog (tests put a script of their own here).
    std::function<ConnectionChoice()> showConnectionDialog;

    db::Connection SQLConnection1;
    QString captionText;
    bool CancelProcess = false;
    data_Unit factor;
    // The radio buttons of `factor`; every view that shows sizes in it adds its own.
    SizeUnitGroup* factorGroup = nullptr;
    data_Unit factor_instanceMemory;
    data_Unit factor_dataPool;
    bool listOfUserHasBeenFilledFirstTime = false;

    // Header strip.
    QFrame* RectangleMostTop = nullptr;
    QLabel* txtDatabaseName = nullptr;
    QLabel* txtDatabseSnapStatus = nullptr;
    QLabel* txtDatabaseSnapCatalogPartitionDB = nullptr;
    QLabel* txtUnixUserConnected = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* btnExitApp = nullptr;
    CaptionTabWidget* TabControlMainForm = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    // Floating progress panel (used by FreeAllLists).
    QFrame* FloatingRect = nullptr;
    QProgressBar* prbFreeMem = nullptr;
    QLabel* txtTextProgressInfo = nullptr;
    // Shown only while a run that can stop early is on the panel; sets CancelProcess.
    QPushButton* btnCancelProcess = nullptr;
    // History range of the Snapshots tab.
    QLineEdit* edtHistoryFrom = nullptr;
    QLineEdit* edtHistoryto = nullptr;
    QDateEdit* CalendarHistoryFrom = nullptr;
    QDateEdit* CalendarHistoryTo = nullptr;

    // Handlers of the frame.
    void MenuItemConnectClick();
    void Button1Click() { MenuItemConnectClick(); }
    void btnExitAppClick();
    void MenuItem15Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void TabControlMainFormChange();
    virtual void BuildGridColumns();

    // Every loaded list of the main window registers how it is emptied on screen and how it
    // is released (display list first); the release runs them in fixed stages.
    void RegisterList(const QString& loadedListName, std::function<void()> clearGrid,
                      std::function<void()> release);
    // Partition combos: "<Global>" and the number of every database partition.
    void FillPartitionCombo(QComboBox* combo);

    // The loaded database snapshot and the database partitions.
    RowList<TSnapDB> ListOfSnapDB;
    RowList<TDB_Partition> ListOfDbPartitons;
    // Partition combos of the Database, Activities and Dynamic Statements pages.
    QComboBox* CbDbPartition = nullptr;
    QComboBox* CbDbPartition4Activities = nullptr;
    QComboBox* cbdbDynStmDbPartitions = nullptr;
    QLabel* txtStandbyMode = nullptr;

    // The one sort state of the main window's grids.
    SortState mainSort;
    // The Routines tab's two sub-tabs and the Packages tab, created with the grid columns.
    ProceduresPage* proceduresPage = nullptr;
    FunctionsPage* functionsPage = nullptr;
    PackagesPage* packagesPage = nullptr;
    // The WLM tab's three sub-tabs, created with the grid columns.
    WorkLoadsPage* workLoadsPage = nullptr;
    WorkClassesPage* workClassesPage = nullptr;
    WorkActionsPage* workActionsPage = nullptr;
    // The Snapshots tab's sub-tab frame and its pages (Applications and Activities made with the
    // grid columns).
    SnapshotsFrame* snapshotsFrame = nullptr;
    // The Schemas, Sequences and Modules tabs.
    SchemasPage* schemasPage = nullptr;
    SequencesPage* sequencesPage = nullptr;
    TablesPage* tablesPage = nullptr;
    TempTablesPage* tempTablesPage = nullptr;
    ColumnsPage* columnsPage = nullptr;
    // The Indexes, Constraints and Triggers tabs.
    IndexesPage* indexesPage = nullptr;
    ConstraintsPage* constraintsPage = nullptr;
    TriggersPage* triggersPage = nullptr;
    ModulesPage* modulesPage = nullptr;
    // The Tablespaces tab's List and Status Views.
    TableSpaceListView* tableSpaceListView = nullptr;
    TableSpaceStatusView* tableSpaceStatusView = nullptr;
    TableSpaceSkewView* tableSpaceSkewView = nullptr;
    TableSpaceGraphView* tableSpaceGraphView = nullptr;
    // The Users tab, made on its first visit.
    UsersPage* usersPage = nullptr;
    RolesPage* rolesPage = nullptr;
    // The popup menus and application-state images; from start-up to shut-down.
    TfmResource2* resources2() const { return fmResource2_.get(); }

    // What the DDL launchers use of this window (tabs pass it to Register...DdlLaunchers).
    DdlHost DdlLaunchHost();

    // The floating panel: shown centred with a text, stepped, hidden.
    void ShowProgressPanel(const QString& text);
    void SetProgressPanelPosition(int position);
    void HideProgressPanel();

protected:
    void closeEvent(QCloseEvent* event) override;

    // Steps of start-up, connection and shut-down; those served by code that arrives later
    // do nothing until then.
    virtual void CreateResource2();
    virtual void FreeResource2();
    virtual void LoadUserPreferences();
    virtual void SaveUserPreferences();
    virtual void SetUpAfterConnect();
    virtual void ClearAllGrids();
    virtual void FreeAllLists();
    virtual void btnGetAplicationsClick();
    virtual void btnGetUserClick();
    virtual void btnHARD_RefreshClick();
    virtual void LoadUserList();
    virtual void MenuItem10Click();
    virtual void MenuItem7Click();
    virtual void MenuItemNodeCfgClick();
    virtual void MenuItemEnvClick();
    virtual void MenuItem11Click();
    virtual void MenuItem12Click();
    virtual void MenuItem13Click();
    virtual void MenuItem16Click();
    virtual void MenuItem17Click();

    // Column builders of every grid; each tab's code fills its own.
    void BuildApplicationColumns();
    void BuildMemberColumns() {}
    void BuildTableListColumns();
    void BuildProcedureColumns();
    void BuildFunctionColumns();
    void BuildPackageColumns();
    void BuildIndexColumns();
    void BuildModuleColumns();
    void BuildWorkLoadColumns();
    void BuildWorkClassColumns();
    void BuildWorkActionColumns();
    void BuildSequenceColumns();
    void BuildTriggerColumns();
    void BuildSchemaColumns();
    void BuildColumnListColumns();
    void BuildActivityColumns();
    void BuildDynamicStatementColumns() {}
    void BuildConstraintColumns();
    void BuildRoleColumns();
    void BuildTableSpaceListColumns();
    void BuildTableSpaceStatusColumns();
    void BuildHistoryColumns() {}
    void BuildSkewViewColumns();
    void BuildTableSpaceGraphView();
    void BuildInstanceMemoryColumns() {}
    void BuildDataPoolColumns() {}
    void BuildTempTableColumns();

    // The Users tab's page with its column builders, made on its first visit.
    virtual void BuildUserColumns();

private:
    ObjectPageHost objectPageHost();
    void buildHeaderStrip(QWidget* parent);
    void buildTabs(QWidget* parent);
    void buildMenus();
    void buildFloatingPanel(QWidget* parent);
    void buildHistoryRange();
    void setHistoryDefaults();
    void setStartupControlStates(const StartupResets& resets);
    void resetUserSearchEdit();
    void setStartupActivePages();
    void setFrameEnabled(bool enabled);
    // The tabs, the menu and Connect, shown disabled during a run, which drops clicks on them.
    // A run inside a page (`run`) keeps that page enabled for its Cancel: the tab bars over it
    // instead.
    void setEnabledBesideTheRun(bool enabled, const QWidget* run = nullptr);
    void freeResourceModules();
    void endProgram();
    void buildPartitionCombos();
    WlmPageHost wlmPageHost();
    TablespacePageHost tablespacePageHost();
    std::vector<int> dbPartitionNumbers();
    // ListOfDbPartitons, read again once "Free Memory from All Lists" freed it.
    const RowList<TDB_Partition>& dbPartitions();
    // Puts a page on its sub-tab and registers its loaded list for the resets.
    void hostWlmPage(const char* pageName, QWidget* content, const char* listName,
                     std::function<void()> release);
    void buildSnapshotsFrame();
    // The loaded lists of the Dynamic Statements, Members and Memory Pools pages.
    void registerUsageLists();
    // The object tabs' "Authorization" launchers, over their grids.
    void registerAuthorizationLaunchers();
    void applyHadrRole(const QString& role);
    void applyPartitionCount(int partitions);
    void setPageEnabled(const QString& pageName, bool enabled);
    bool setPageEnabledIfPage(const QString& pageName, bool enabled);
    void showInstanceLine(const Tinstance& instance, const QString& serverPlatform);
    QMenu* menu(const QString& objectName) const;

    struct RegisteredList {
        std::function<void()> clearGrid;
        std::function<void()> release;
    };
    std::map<QString, RegisteredList> lists_;

    std::unique_ptr<TfmResources> fmResources_;
    std::unique_ptr<TfmResource2> fmResource2_;
    bool resourcesFreed_ = false;
    bool ended_ = false;
    // Cancel of the run on the progress panel, from its offer until the panel hides.
    std::optional<CancelOffer> cancelOffer_;
};
