#include "shell/About.h"

#include "shell/Handler.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 520;
constexpr int kHeightWithLicence = 580;
constexpr int kHeightAboveButtons = 274;
} // namespace

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About"));

    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("Velquar101"), this);
    name->setObjectName(QStringLiteral("txtProgramName"));
    QFont large = name->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    name->setFont(large);
    auto* purpose = new QLabel(
        QStringLiteral("A desktop assistant for the administrator of a DB2 LUW 10.1 database."),
        this);
    purpose->setWordWrap(true);
    chkShowLicence = new QCheckBox(QStringLiteral("Show Licence Agreement"), this);
    chkShowLicence->setObjectName(QStringLiteral("chkShowLicence"));
    MemoLicence = new QPlainTextEdit(licenceText(), this);
    MemoLicence->setObjectName(QStringLiteral("MemoLicence"));
    MemoLicence->setReadOnly(true);

    RectangleButtons = new QFrame(this);
    RectangleButtons->setObjectName(QStringLiteral("RectangleButtons"));
    auto* buttons = new QHBoxLayout(RectangleButtons);
    btnOK = new QPushButton(QStringLiteral("OK"), RectangleButtons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnOK);

    layout->addWidget(name);
    layout->addWidget(purpose);
    layout->addStretch();
    layout->addWidget(chkShowLicence);
    layout->addWidget(MemoLicence, 1);
    layout->addWidget(RectangleButtons);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(chkShowLicence, &QCheckBox::toggled, this,
            Guarded(this, &TfmAbout::chkShowLicenceChange));
    chkShowLicenceChange();
}

void TfmAbout::chkShowLicenceChange() {
    // The memo shows only with the box checked; the window grows to make room for it.
    const bool show = chkShowLicence->isChecked();
    MemoLicence->setVisible(show);
    const int height =
        show ? kHeightWithLicence : RectangleButtons->sizeHint().height() + kHeightAboveButtons;
    setFixedSize(kWidth, height);
}

QString TfmAbout::licenceText() {
    return QStringLiteral(
        "Licence\n\n"
        "This program is provided as it is, without warranty of any kind, express or implied. "
        "You may use it to look at and administer the databases you are entitled to reach.\n\n"
        "The program reads catalog, administrative and monitoring views of the connected "
        "database. It changes the database only when you ask it to, through the statements it "
        "shows you. You are responsible for what you run on your databases.\n\n"
        "In no event shall the authors be liable for any claim, damages or other liability "
        "arising from the use of this program.");
}
