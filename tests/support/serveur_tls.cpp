/*
 * Answers GET requests over HTTPS from background threads, using a key and certificate generated
 * as the server object is built. Each answer is looked up by path in a map the test fills, then
 * sent slice by slice by a callback that may wait. One mutex and one condition variable link the
 * test's thread to the serving threads, so holding, releasing and stopping act in the middle of a
 * body.
 */
#include "support/serveur_tls.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QMap>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Kovalu::Testing {

namespace {

// Also the offset that tells slices apart: 0 is the first, 65536 the second, and anything above is
// subject to the hold. A body of 131072 bytes or less is therefore sent whole even while bodies
// are held.
constexpr size_t kTranche = 64 * 1024;
// Qt reports the progress of a reply at most every 100 ms: a held body sends its second slice
// after this pause, so that the client has reported a first progress before the hold.
constexpr std::chrono::milliseconds kPause{250};

struct Cle {
    EVP_PKEY *cle = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    ~Cle() { EVP_PKEY_free(cle); }
};

struct Certificat {
    X509 *x509 = X509_new();
    ~Certificat() { X509_free(x509); }
};

// A certificate of one day for 127.0.0.1 and localhost, signed by its own key.
void signer(X509 *x509, EVP_PKEY *cle)
{
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
    X509_set_pubkey(x509, cle);
    // Points into the certificate, so the entry added below lands there directly and the name is
    // not freed here.
    X509_NAME *nom = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(x509, nom);
    X509V3_CTX contexte;
    X509V3_set_ctx_nodb(&contexte);
    X509V3_set_ctx(&contexte, x509, x509, nullptr, nullptr, 0);
    X509_EXTENSION *noms = X509V3_EXT_conf_nid(nullptr, &contexte, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    X509_add_ext(x509, noms, -1);
    X509_EXTENSION_free(noms);
    // Comes last because the signature covers every field set above.
    if (X509_sign(x509, cle, EVP_sha256()) == 0)
        throw std::runtime_error("test certificate not signed");
}

QByteArray pem(X509 *x509)
{
    BIO *sortie = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(sortie, x509);
    char *donnees = nullptr;
    const long taille = BIO_get_mem_data(sortie, &donnees);
    // Copies the bytes, which belong to the BIO and go with it.
    QByteArray texte(donnees, taille);
    BIO_free(sortie);
    return texte;
}

} // namespace

struct ServeurTls::Impl {
    Cle cle;
    Certificat certificat;
    QSslCertificate certificatQt;
    std::unique_ptr<httplib::SSLServer> serveur;
    std::thread fil;
    int port = 0;

    // Guards `reponses`, `retenu`, `arret` and `requetes`. `certificatQt` and `port` are set
    // before the listening thread starts and only read afterwards, so they go without it.
    mutable std::mutex verrou;
    std::condition_variable changement;
    QMap<QString, Reponse> reponses;
    bool retenu = false;
    bool arret = false;
    int requetes = 0;

    bool retenuMaintenant() const
    {
        std::lock_guard garde(verrou);
        return retenu;
    }

    // Waits while bodies are held; false once the server stops.
    bool attendre()
    {
        std::unique_lock garde(verrou);
        changement.wait(garde, [this] { return !retenu || arret; });
        return !arret;
    }

    void servir(const httplib::Request &requete, httplib::Response &sortie)
    {
        std::optional<Reponse> reponse;
        {
            // Copying the answer frees the lock before any body is sent, and a later `on()` for
            // the same path leaves this answer as it was. Paths that end in 404 are counted too.
            std::lock_guard garde(verrou);
            ++requetes;
            const auto trouvee = reponses.constFind(QString::fromStdString(requete.path));
            if (trouvee != reponses.constEnd())
                reponse = *trouvee;
        }
        sortie.set_header("Connection", "close");
        if (!reponse) {
            sortie.status = 404;
            return;
        }
        sortie.status = reponse->statut;
        // The slices are asked for after this method has returned; shared ownership keeps the
        // bytes alive until then.
        const auto corps = std::make_shared<QByteArray>(reponse->corps);
        auto tranche = [this, corps](size_t debut, httplib::DataSink &puits) {
            if (debut == kTranche && retenuMaintenant())
                std::this_thread::sleep_for(kPause);
            // Returning false abandons the body, which lets a held request end when the server
            // stops.
            if (debut > kTranche && !attendre())
                return false;
            // For 150000 bytes the calls come at 0, 65536 and 131072, and the last sends 18928.
            const size_t fin = std::min<size_t>(corps->size(), debut + kTranche);
            if (fin > debut)
                puits.write(corps->constData() + debut, fin - debut);
            // A chunked body ends only when told so; one with an announced size ends by its
            // length.
            if (fin >= size_t(corps->size()) && puits.done)
                puits.done();
            return true;
        };
        if (reponse->tailleAnnoncee)
            sortie.set_content_provider(corps->size(), "application/octet-stream",
                                        [tranche](size_t debut, size_t, httplib::DataSink &puits) {
                                            return tranche(debut, puits);
                                        });
        else
            sortie.set_chunked_content_provider("application/octet-stream", tranche);
    }
};

ServeurTls::ServeurTls() : _impl(std::make_unique<Impl>())
{
    signer(_impl->certificat.x509, _impl->cle.cle);
    _impl->certificatQt = QSslCertificate(pem(_impl->certificat.x509), QSsl::Pem);
    _impl->serveur = std::make_unique<httplib::SSLServer>(_impl->certificat.x509, _impl->cle.cle);
    if (!_impl->serveur->is_valid())
        throw std::runtime_error("test TLS server not valid");
    _impl->serveur->Get(".*", [impl = _impl.get()](const httplib::Request &requete, httplib::Response &sortie) {
        impl->servir(requete, sortie);
    });
    _impl->serveur->set_keep_alive_max_count(1);
    _impl->port = _impl->serveur->bind_to_any_port("127.0.0.1");
    _impl->fil = std::thread([impl = _impl.get()] { impl->serveur->listen_after_bind(); });
    while (!_impl->serveur->is_running())
        std::this_thread::yield();
}

// The flag and the wake-up come before `join()`: a thread still held in `attendre()` would keep
// the listening thread from finishing. The threads use a bare pointer to the `Impl`, so they must
// be done before it is freed.
ServeurTls::~ServeurTls()
{
    {
        std::lock_guard garde(_impl->verrou);
        _impl->arret = true;
    }
    _impl->changement.notify_all();
    _impl->serveur->stop();
    if (_impl->fil.joinable())
        _impl->fil.join();
}

void ServeurTls::on(const QString &chemin, Reponse reponse)
{
    std::lock_guard garde(_impl->verrou);
    _impl->reponses.insert(chemin, std::move(reponse));
}

// Reaches bodies already under way too, at their next slice past the second.
void ServeurTls::retenir()
{
    std::lock_guard garde(_impl->verrou);
    _impl->retenu = true;
}

void ServeurTls::liberer()
{
    {
        std::lock_guard garde(_impl->verrou);
        _impl->retenu = false;
    }
    _impl->changement.notify_all();
}

QUrl ServeurTls::url(const QString &chemin) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(_impl->port) + chemin);
}

QSslCertificate ServeurTls::certificat() const
{
    return _impl->certificatQt;
}

int ServeurTls::requetes() const
{
    std::lock_guard garde(_impl->verrou);
    return _impl->requetes;
}

// Guards that overlap must end in reverse order of creation, since each puts back the
// configuration it found.
ConfianceTls::ConfianceTls(const QSslCertificate &certificat) : _avant(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration configuration = _avant;
    configuration.addCaCertificate(certificat);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

ConfianceTls::~ConfianceTls()
{
    QSslConfiguration::setDefaultConfiguration(_avant);
}

} // namespace Kovalu::Testing
