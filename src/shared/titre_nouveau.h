#pragma once

// A page title led by a filled "Nouveau" button (desktop layout of the lists an owner adds to):
//   new TitreNouveau("Mes boutiques", [this] { ouvrirFormulaire(); });
#include <QWidget>

#include <functional>

class QLabel;

namespace Kovalu::Shared {

class AppButton;

class TitreNouveau : public QWidget {
    Q_OBJECT
public:
    TitreNouveau(const QString &titre, std::function<void()> action, QWidget *parent = nullptr);
    AppButton *bouton() const { return _bouton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    AppButton *_bouton;
    QLabel *_titre;
    QString _texte;
};

} // namespace Kovalu::Shared
