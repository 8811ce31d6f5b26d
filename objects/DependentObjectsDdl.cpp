#include "objects/DependentObjectsDdl.h"

#include "objects/TfmDDL.h"

#include <QLabel>

namespace {

class DependentsTfmDdl final : public DependentDdlWindow {
public:
    DependentsTfmDdl(QWidget* owner, db::Connection& connection) : window_(connection, owner) {}

    QDialog* window() override { return &window_; }
    void setTitle(const QString& title) override { window_.textTablespacename->setText(title); }
    void DisplayDDL(const QString& objectType, const QString& schema, const QString& name,
                    const QString& showPreference, bool clpFormat) override {
        window_.DisplayDDL(objectType, schema, name, showPreference, clpFormat);
    }
    void DisplayRoutineDDl(const QString& objectType, const QString& specificName,
                           const QString& schema, const QString& routineName) override {
        window_.DisplayRoutineDDl(objectType, specificName, schema, routineName);
    }
    void DisplaySequenceDDl(const QString& objectType, const QString& schema,
                            const QString& name) override {
        window_.DisplaySequenceDDl(objectType, schema, name);
    }

private:
    TfmDDL window_;
};

} // namespace

std::unique_ptr<DependentDdlWindow> OpenDdlWindowForDependents(QWidget* owner,
                                                               db::Connection& connection) {
    return std::make_unique<DependentsTfmDdl>(owner, connection);
}
