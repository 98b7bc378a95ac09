// Backing up and restoring all 100 presets of a simulated unit on loopback that answers
// at once. Each iteration is one whole run, from the entry slot to the finished signal
// (the success dialog is closed by a 10 ms poll, which is part of the time).
// Debug lines are off; the cost measured is round trips plus the program's own work.

#include "BenchSupport.h"
#include "PresetUnitFixture.h"
#include "presets/workflows/BackupPresets.h"
#include "presets/workflows/RestorePresets.h"
#include "store/SubjectStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QVector<int> allLocations()
{
    QVector<int> all;
    for (int i = 0; i < 100; ++i)
        all << i;
    return all;
}

bool runBackup(zortest::PresetUnitFixture& f, const QString& folder, QString* backupDir)
{
    WorkflowContext context;
    context.chooseFolder = [folder](const QString&, const QString&) { return folder; };
    BackupPresets backup(f.device, context);
    QSignalSpy finished(&backup, &BackupPresets::finished);
    zortest::ModalAnswerer answerer({QDialog::Accepted});
    backup.onBackupPresets();
    const bool ok = finished.wait(20000) && finished.first().first().toBool();
    if (backupDir)
        *backupDir = backup.backupDir();
    return ok;
}

void BM_BackupPresets100(benchmark::State& state)
{
    zortest::PresetUnitFixture f;
    if (!f.start()) {
        state.SkipWithError("no simulated unit");
        return;
    }
    f.memory.fill(allLocations());
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!runBackup(f, dir.path(), nullptr)) {
            state.SkipWithError("backup failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

void BM_RestorePresets100(benchmark::State& state)
{
    zortest::PresetUnitFixture f;
    if (!f.start()) {
        state.SkipWithError("no simulated unit");
        return;
    }
    f.memory.fill(allLocations());
    QTemporaryDir dir;
    QString backupDir;
    if (!runBackup(f, dir.path(), &backupDir)) {
        state.SkipWithError("backup failed");
        return;
    }
    SubjectStore ui; // developer mode: every preset to its own location, no question
    WorkflowContext context;
    context.uiStore = &ui;
    context.chooseFolder = [backupDir](const QString&, const QString&) { return backupDir; };
    for (auto _ : state) {
        RestorePresets restore(f.device, context);
        QSignalSpy finished(&restore, &RestorePresets::finished);
        zortest::ModalAnswerer answerer({QDialog::Accepted});
        restore.onRestorePresets();
        if (!finished.wait(20000) || !finished.first().first().toBool()) {
            state.SkipWithError("restore failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

} // namespace

BENCHMARK(BM_BackupPresets100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RestorePresets100)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return zorbench::runBenchmarksInTestEnvironment(argc, argv);
}
