#pragma once

#include "security/GranteeRows.h"
#include "shell/grid/ListRoutines.h"

#include <QString>

class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QVariantAnimation;

// What the grant windows' grantee lists share: the search hint, the filter, the items and
// the pulsing prompt.

inline const QString kGranteeSearchHint = QStringLiteral("type here to look for a user");

// The ids whose name contains the upper-cased text (names as stored); every id for an empty
// text or the hint.
DisplayList<TDatabaseUser> GranteesMatching(const RowList<TDatabaseUser>& all, const QString& text);
// One item per id: its type image, its name, its type letter as the item's user data; no
// item selected, no signal sent.
void FillGranteeItems(QListWidget* list, const DisplayList<TDatabaseUser>& rows);
// The hint goes on a click and comes back when the edit is left empty.
void FollowGranteeHint(QLineEdit* edit, const QEvent* event);
// The label's text pulses from transparent to black and back until the animation stops.
QVariantAnimation* StartPromptPulse(QLabel* label, QObject* parent);
// Stops the pulse; the text stays opaque black.
void StopPromptPulse(QVariantAnimation* pulse, QLabel* label);
