#pragma once

// The receipt dialog's tests on the real widgets over the application's providers: a print
// service and a link opener the test scripts, and a sale recorded and pushed to the contract
// server on a real database file. Shared by the dialog's two test files.
#include "features/caisse/recu/ticket_dialog.h"

#include "core/liens_externes.h"
#include "core/partage.h"
#include "core/uuid.h"
#include "features/caisse/recu_fixture.h"
#include "features/caisse/recu/recu_pieces.h"
#include "features/caisse/recu/recu_vente.h"
#include "features/sync/sync_fixture.h"
#include "features/ventes/ventes.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/roue_outils.h"
#include "shared/impression/printer_config_screen.h"
#include "shared/documents/montrer_facture.h"
#include "shared/theme/colors.h"
#include "support/captures.h"
#include "support/fake_share.h"
#include "support/pdf_outils.h"
#include "support/reduced_motion.h"
#include "shared/impression/texte_ticket.h"
#include "support/fake_url_launcher.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Named, not anonymous: the test suite spans two files, so its fixture must be one class.
namespace TicketDialogTests {

// A print service whose printer the test sets, and whose prints succeed or fail as told.
class ImprimantesScriptees final : public Shared::Impression::ThermalPrintService {
public:
    bool connectee = false;
    std::optional<Shared::Impression::SavedPrinter> sauvee;
    enum class Echec { aucun, indisponible, autre } echec = Echec::aucun;
    QList<Shared::Impression::TicketThermique> tickets;

    bool isConnected(bool) const override { return connectee; }
    QCoro::Task<std::optional<Shared::Impression::SavedPrinter>> savedPrinter(bool) override
    {
        auto copie = sauvee;
        co_return copie;
    }
    QCoro::Task<void> printTicket(Shared::Impression::TicketThermique ticket) override
    {
        if (echec == Echec::indisponible)
            throw Shared::Impression::ImprimanteIndisponibleException(u"Imprimante « POS-58 » introuvable sur cet ordinateur."_s);
        if (echec == Echec::autre)
            throw std::runtime_error("câble débranché");
        tickets << ticket;
        connectee = true;
        co_return;
    }
};


// The customers' rule for tests: ten digits give "225" and the digits.
inline std::optional<QString> numeroDe(const std::optional<QString> &telephone)
{
    QString chiffres;
    for (const QChar c : telephone.value_or(QString()))
        if (c.isDigit())
            chiffres += c;
    if (chiffres.size() != 10)
        return std::nullopt;
    return u"225"_s + chiffres;
}

class TicketDialogTest : public SyncFixture {
protected:
    TicketDialogTest()
    {
        container.reset();
        auto surcharges = overrides();
        surcharges.push_back(Shared::Impression::thermalPrintServiceProvider.overrideWithValue(
            std::static_pointer_cast<Shared::Impression::ThermalPrintService>(imprimantes)));
        surcharges.push_back(Core::shareProvider.overrideWithValue(std::static_pointer_cast<Platform::Share>(partage)));
        surcharges.push_back(Core::urlLauncherProvider.overrideWithValue(std::static_pointer_cast<Platform::UrlLauncher>(liens)));
        surcharges.push_back(numeroWhatsAppRecuProvider.overrideWithValue(NumeroWhatsApp(numeroDe)));
        auto *rafraichis = &this->rafraichis;
        surcharges.push_back(rafraichirChiffresApresAnnulationProvider.overrideWithValue(
            RafraichirChiffres([rafraichis](State::ProviderContainer &) { ++*rafraichis; })));
        surcharges.push_back(crochetsDevisProvider.overrideWithValue(Ventes::crochetsDeLaCaisse()));
        container = std::make_unique<State::ProviderContainer>(std::move(surcharges));
        fenetre.resize(1280, 800);
        fenetre.show();
    }

    ~TicketDialogTest() override
    {
        Shared::AppSnackbar::masquer();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
        }
        EXPECT_TRUE(waitUntilIdle());
    }

    // The summary of a sale made now on the fake clock, 500 in cash.
    VenteResume resume(std::optional<QString> venteId = u"v1"_s)
    {
        VenteResume v = venteSimple();
        v.lignes = {simple("riz", 500)};
        v.sousTotal = v.total = v.montantRecu = 500;
        v.date = horloge.now();
        v.venteId = std::move(venteId);
        return v;
    }

    TicketDialog *ouvrir(const VenteResume &vente, bool dejaImprime = false)
    {
        Async::launch(TicketDialog::afficher(&fenetre, *container, vente, dejaImprime));
        TicketDialog *dialogue = nullptr;
        waitUntil([&] { return (dialogue = fenetre.findChild<TicketDialog *>()) != nullptr && dialogue->isVisible(); });
        waitUntilIdle(); // the saved printer is read once the dialog is shown
        return dialogue;
    }

    static Internal::TuileAction *tuile(TicketDialog *d, const char *nom)
    {
        return d->findChild<Internal::TuileAction *>(QString::fromLatin1(nom));
    }
    static Internal::EtatImprimante *etat(TicketDialog *d) { return d->findChild<Internal::EtatImprimante *>(); }
    static QString texte(QWidget *racine, const char *nom)
    {
        auto *l = racine->findChild<QLabel *>(QString::fromLatin1(nom));
        return l ? l->text() : QString();
    }
    static QString texteToast()
    {
        QWidget *toast = Shared::AppSnackbar::courant();
        auto *label = toast ? toast->findChild<QLabel *>(u"messageToast"_s) : nullptr;
        return label ? label->text() : QString();
    }
    static bool attendreToast(const QString &attendu)
    {
        return waitUntil([&] { return texteToast() == attendu; });
    }
    static Shared::Desktop::RoueOutils *outils(TicketDialog *d)
    {
        auto *o = d->findChild<Shared::Desktop::RoueOutils *>(u"outils"_s);
        return o && o->isVisibleTo(d) ? o : nullptr;
    }
    // The button of that label in the dialog shown on top (the confirmation).
    static QPushButton *bouton(const QString &libelle)
    {
        QPushButton *trouve = nullptr;
        waitUntil([&] {
            for (QWidget *w : QApplication::allWidgets()) {
                auto *b = qobject_cast<QPushButton *>(w);
                if (b && b->isVisible() && b->text() == libelle) {
                    trouve = b;
                    return true;
                }
            }
            return false;
        });
        return trouve;
    }
    // The confirmation's labels, as shown.
    static QStringList textesVisibles()
    {
        QStringList textes;
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *l = qobject_cast<QLabel *>(w); l && l->isVisible())
                textes << l->text();
        }
        return textes;
    }

    // The sale of the dialog, recorded and uploaded, in an open session of this device.
    void venteEnvoyee(const QString &id = u"v1"_s)
    {
        serveur.ajouterSession(u"b1"_s, u"s1"_s);
        auto session = Local::LocalSessionsCompanion::insert(u"s1"_s, u"b1"_s, u"Awa"_s);
        session.dateOuverture = horloge.now().addSecs(-3600);
        session.synced = true;
        await(db()->upsertSession(session));
        produitLocal(u"riz"_s, 10);
        vendre({.id = id, .date = horloge.now(), .session = u"s1"_s});
        push();
        ASSERT_TRUE(venteLocale(id)->serverVenteId);
    }

    std::shared_ptr<ImprimantesScriptees> imprimantes = std::make_shared<ImprimantesScriptees>();
    std::shared_ptr<FakeShare> partage = std::make_shared<FakeShare>();
    std::shared_ptr<Kovalu::Testing::FakeUrlLauncher> liens = std::make_shared<Kovalu::Testing::FakeUrlLauncher>();
    int rafraichis = 0;
    QWidget fenetre;
};

} // namespace TicketDialogTests

using namespace TicketDialogTests;
