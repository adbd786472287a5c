#pragma once

// A task followed without blocking on it, for one that might never end: the test waits for
// `fini()` with a time limit where `Testing::await` would hang for good.
//   Testing::Suivi suivi(openBarcodeScanner(&fenetre, u"Scanner"_s));
//   ASSERT_TRUE(Testing::waitUntil([&] { return suivi.fini(); }));
//   EXPECT_EQ(suivi.valeur(), u"6191234567891"_s);
#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace Kovalu::Testing {

template <typename T>
class Suivi {
public:
    using Valeur = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    explicit Suivi(QCoro::Task<T> &&tache) : _etat(std::make_shared<Etat>()), _suivi(suivre(std::move(tache), _etat)) {}

    bool fini() const { return _etat->fini; }
    // What the task gave; its failure is rethrown here.
    const Valeur &valeur() const
    {
        if (_etat->echec)
            std::rethrow_exception(_etat->echec);
        return *_etat->valeur;
    }

private:
    // Shared with the frame, which outlives the test if the task never ends.
    struct Etat {
        std::optional<Valeur> valeur;
        std::exception_ptr echec;
        bool fini = false;
    };

    static QCoro::Task<void> suivre(QCoro::Task<T> tache, std::shared_ptr<Etat> etat)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(tache);
                etat->valeur.emplace();
            } else {
                etat->valeur.emplace(co_await std::move(tache));
            }
        } catch (...) {
            etat->echec = std::current_exception();
        }
        etat->fini = true;
    }

    std::shared_ptr<Etat> _etat;
    QCoro::Task<void> _suivi;
};

template <typename T>
Suivi(QCoro::Task<T> &&) -> Suivi<T>;

} // namespace Kovalu::Testing
