#pragma once

#include "model/StorageRows.h"
#include "shell/ReaderTemplate.h"
#include "storage/TablespaceGraphItems.h"
#include "storage/TablespacePageHost.h"

#include <QComboBox>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

// The tablespace name combo, filled from the catalog the first time it opens.
class TablespaceNameCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> fillOnFirstOpen;
    void showPopup() override;
};

// The "Graph View" of the Tablespaces tab: one drawn item per tablespace, or per tablespace
// and partition, with its capacity bar, facts and buttons; the totals of the items drawn.
// While the items are read and drawn only Cancel acts; the fill walks rows it holds itself.
class TableSpaceGraphView : public QWidget {
    Q_OBJECT
public:
    TableSpaceGraphView(TablespacePageHost host, QWidget* parent);

    void btnFindTablespacesClick();
    void btnCancelProcessClick();
    void FillComboOfTableSpaces();
    void FillTableSpaceGraph(std::shared_ptr<const RowList<TTableSpaceData>> rows);
    void releaseLists();

    bool filling() const { return filling_; }
    QListView* list() const { return ListBoxTableSpaces; }
    const TablespaceGraphModel* model() const { return model_; }
    TablespaceGraphDelegate* delegate() const { return delegate_; }
    // Where the button of the drawn item at row lies, in the list's viewport.
    QRect itemButtonRect(int row, GraphButton button) const;
    // Called after each item drawn (the benchmark times the fill with it).
    std::function<void(int drawn)> afterItem;

    QRadioButton* rbtnAllNodeTbsp;
    QRadioButton* rbtnSummaryTbsp;
    QRadioButton* rbtnUseequalSign;
    QRadioButton* rbtnUseeLikeOption;
    TablespaceNameCombo* ComboTableSpaceList;
    QLineEdit* editTableSpacename;
    QPushButton* btnFindTablespaces;
    QPushButton* btnCancelProcess;
    QLabel* infoText_Processed_Tablespace;
    QLineEdit* textSummaryTBAssignedSpace;
    QLineEdit* texSummaryTBUsedSpace;
    QLineEdit* textSummaryTBFreeSpace;
    QLineEdit* textSummaryTBReclaimableSpace;
    QListView* ListBoxTableSpaces;

private:
    QWidget* buildOptions();
    QGroupBox* buildSummary();
    void itemButtonClicked(int row, GraphButton button);
    // The enabled controls but Cancel off for a read or a fill; those off before stay off.
    void setControlsForRun(bool running);
    // Connect, the menu and the tabs over the view, through the host.
    void enableBesideTheRun(bool enabled);

    TablespacePageHost host_;
    TablespaceGraphModel* model_;
    TablespaceGraphDelegate* delegate_;
    QGroupBox* multiPartition_;
    std::shared_ptr<const RowList<TTableSpaceData>> loaded_;
    bool filling_ = false;
    bool CancelProcess = false;
    std::vector<QWidget*> disabledForRun_;
};
