#pragma once
// A fresh program folder for one test: a temporary directory with its "dados"
// folder, named by VELUTRA_HOME for as long as the object lives.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    TempProgramFolder() {
        previous_ = qgetenv("VELUTRA_HOME");
        hadPrevious_ = qEnvironmentVariableIsSet("VELUTRA_HOME");
        QDir(dir_.path()).mkpath("dados");
        qputenv("VELUTRA_HOME", dir_.path().toUtf8());
    }
    ~TempProgramFolder() {
        if (hadPrevious_) qputenv("VELUTRA_HOME", previous_);
        else qunsetenv("VELUTRA_HOME");
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + '/' + relative; }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
