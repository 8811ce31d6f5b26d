#pragma once

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleInstance.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "tests/support/SampleSession.h"
#include "tests/support/ScriptedDialogs.h"
#include "wlm/WorkloadReaders.h"

#include <QStringList>
#include <gtest/gtest.h>

// The WLM views and windows on a fresh sample instance, as db2inst1 unless a test logs in
// as someone else; message boxes and modal windows answered by the scripted layer.
class WlmWindowTest : public SampleSessionTest {
protected:
    // The changing statements the instance received.
    static QStringList alters() {
        QStringList found;
        for (const QString& s : sample::SampleInstance::instance().journal())
            if (s.startsWith(QStringLiteral("alter"), Qt::CaseInsensitive))
                found << s;
        return found;
    }
    // One workload as the catalog holds it now.
    std::unique_ptr<TWorkLoad> workload(const QString& name) {
        RowList<TWorkLoad> rows = GetWorkLoadList(connection, 0, QString(), false);
        for (auto& row : rows)
            if (row->WORKLOADNAME == name)
                return std::move(row);
        ADD_FAILURE() << "no workload " << name.toStdString();
        return std::make_unique<TWorkLoad>();
    }
    // A workload created with a delimited lower-case name, as CREATE WORKLOAD "..." would.
    static void addWorkload(int id, const QString& name) {
        sample::RowWriter w(sample::SampleInstance::instance().handle(),
                            QStringLiteral("SYSCAT.WORKLOADS"));
        w.set("WORKLOADID", id)
            .set("WORKLOADNAME", name)
            .set("EVALUATIONORDER", id)
            .set("CREATE_TIME", QStringLiteral("2026-06-01 10:00:00.000000"))
            .set("ALTER_TIME", QStringLiteral("2026-06-01 10:00:00.000000"))
            .set("ENABLED", "Y")
            .set("ALLOWACCESS", "Y")
            .set("MAXDEGREE", -1)
            .set("SERVICECLASSNAME", "SYSDEFAULTSUBCLASS")
            .set("COLLECTAGGACTDATA", "N")
            .set("COLLECTACTDATA", "N")
            .set("COLLECTACTPARTITION", "C")
            .set("COLLECTDEADLOCK", "W")
            .set("COLLECTLOCKTIMEOUT", "W")
            .set("COLLECTLOCKWAIT", "N")
            .set("LOCKWAITVALUE", 0)
            .set("COLLECTACTMETRICS", "N")
            .set("COLLECTUOWDATA", "N")
            .set("COLLECTAGGUOWDATA", "N")
            .insert();
    }

    TfmResources resources;
    TfmResource2 resources2;
    ScriptedDialogs dialogs;
};
