#pragma once

// Screen elements of the import: a section title and the white card that holds each step.
//   colonne->addWidget(new TitreSection(u"1 · Copier la consigne"_s, boutonColler));
//   auto *carte = new CarteImport; carte->disposition()->addWidget(contenu);
#include <QWidget>

class QVBoxLayout;

namespace Kovalu::Importation {

class TitreSection : public QWidget {
    Q_OBJECT
public:
    // `aDroite`, when given, stands at the title's right (an action of the section).
    explicit TitreSection(const QString &titre, QWidget *aDroite = nullptr, QWidget *parent = nullptr);
};

class CarteImport : public QWidget {
    Q_OBJECT
public:
    explicit CarteImport(QWidget *parent = nullptr);
    QVBoxLayout *disposition() const { return _disposition; }
    void setFond(QRgb fond);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *_disposition;
    QRgb _fond;
};

} // namespace Kovalu::Importation
