#pragma once

#include <QObject>

// Tells the views of what grantees hold that a grant or revoke went through, whichever
// window sent it: the Users tab reads its rows again when they are shown next instead of
// showing what was held before.
class GrantChanges : public QObject {
    Q_OBJECT
public:
    static GrantChanges& instance();

signals:
    void changed();
};
