#pragma once

// A share sheet for tests: records every share with the files' bytes as they were on disk at that
// moment (the caller may overwrite the file afterwards), or fails when told to, as a sheet that
// fails or as a desktop where no program opens the file.
//   auto partage = std::make_shared<FakeShare>();
//   … ProviderContainer({Core::shareProvider.overrideWithValue(partage)}) …
//   ASSERT_EQ(partage->partages.size(), 1); partage->partages[0].contenus[0] … a PDF …
#include "platform/share.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <stdexcept>

namespace Kovalu::Testing {

class FakeShare final : public Platform::Share {
public:
    struct Partage {
        QList<Platform::SharedFile> fichiers;
        QList<QByteArray> contenus;
        QString texte;
        QString sujet;
    };
    QList<Partage> partages;
    bool echec = false;
    bool aucunLecteur = false; // as a desktop with no program for the file's type


    QCoro::Task<void> shareFiles(QList<Platform::SharedFile> files, QString text, QString subject) override
    {
        if (echec)
            throw std::runtime_error("share sheet refused");
        if (aucunLecteur)
            throw Platform::NoAppForFile("no program opens it");
        Partage p{.fichiers = files, .contenus = {}, .texte = text, .sujet = subject};
        for (const auto &f : files) {
            QFile fichier(f.path);
            p.contenus << (fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray());
        }
        partages << p;
        co_return;
    }
};

} // namespace Kovalu::Testing
