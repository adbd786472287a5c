/*
 * Turns the bytes of a zipped workbook into a table of text cells, taken from one tab. lireXlsx
 * opens the archive in memory, refuses an OpenDocument file, loads the shared strings, finds the
 * first sheet, then streams it through a row and cell collector. Archive inflates chunks,
 * parcourir decodes and parses them, and a callback keeps what it needs. The shared strings must
 * be read before the sheet, since cells hold indexes into them. A failure leaves as an exception,
 * so no partial table is returned.
 */
#include "features/importation/lecture_xlsx.h"

#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

constexpr auto kNsPrincipal = u"http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr auto kNsStrict = u"http://purl.oclc.org/ooxml/spreadsheetml/main";
constexpr auto kNsRelations = u"http://schemas.openxmlformats.org/package/2006/relationships";
constexpr auto kFeuilleParDefaut = "xl/worksheets/sheet1.xml";
constexpr qint64 kMorceau = 64 * 1024;

[[noreturn]] void illisible()
{
    throw TableurIllisible(QString::fromUtf16(kMessageXlsxIllisible));
}

bool estTableur(const QXmlStreamReader &xml, QStringView nom)
{
    return xml.name() == nom && (xml.namespaceUri() == kNsPrincipal || xml.namespaceUri() == kNsStrict);
}

// minizip reads the archive straight from the bytes in memory.
struct FluxMemoire {
    const QByteArray *octets;
    qint64 position = 0;
};

// minizip hands the returned pointer back as the stream of each later call. Returning `opaque`,
// which Archive sets to its FluxMemoire, makes that object the stream, so nothing is allocated
// here and fermer has nothing to free.
voidpf ouvrir(voidpf opaque, const void *, int)
{
    return opaque;
}

// A read past the end is shortened, not failed: with 100 bytes, the position at 90 and 64 asked,
// 10 are copied and the position becomes 100; the next call returns 0.
uLong lire(voidpf, voidpf flux, void *tampon, uLong taille)
{
    auto *f = static_cast<FluxMemoire *>(flux);
    const qint64 reste = std::max<qint64>(0, f->octets->size() - f->position);
    const qint64 n = std::min<qint64>(reste, qint64(taille));
    if (n > 0)
        std::memcpy(tampon, f->octets->constData() + f->position, size_t(n));
    f->position += n;
    return uLong(n);
}

uLong ecrire(voidpf, voidpf, const void *, uLong)
{
    return 0;
}

ZPOS64_T position(voidpf, voidpf flux)
{
    return ZPOS64_T(static_cast<FluxMemoire *>(flux)->position);
}

// Accepts targets from 0 up to the size itself, so seeking to the end works. `decalage` is
// unsigned: a negative offset arrives as a huge number and is refused. On refusal the position
// stays as it was.
long deplacer(voidpf, voidpf flux, ZPOS64_T decalage, int origine)
{
    auto *f = static_cast<FluxMemoire *>(flux);
    qint64 base = 0;
    if (origine == ZLIB_FILEFUNC_SEEK_CUR)
        base = f->position;
    else if (origine == ZLIB_FILEFUNC_SEEK_END)
        base = f->octets->size();
    const qint64 cible = base + qint64(decalage);
    if (decalage > ZPOS64_T(f->octets->size()) || cible < 0 || cible > f->octets->size())
        return -1;
    f->position = cible;
    return 0;
}

int fermer(voidpf, voidpf)
{
    return 0;
}

int erreur(voidpf, voidpf)
{
    return 0;
}

class Archive {
public:
    // Keeps a pointer to `octets`, so the byte array must outlive the archive. If opening fails,
    // the exception leaves the constructor and the destructor does not run, but then _zip is null
    // and there is nothing to close.
    explicit Archive(const QByteArray &octets) : _flux{&octets}
    {
        zlib_filefunc64_def fonctions{};
        fonctions.zopen64_file = ouvrir;
        fonctions.zread_file = lire;
        fonctions.zwrite_file = ecrire;
        fonctions.ztell64_file = position;
        fonctions.zseek64_file = deplacer;
        fonctions.zclose_file = fermer;
        fonctions.zerror_file = erreur;
        fonctions.opaque = &_flux;
        _zip = unzOpen2_64("memoire", &fonctions);
        if (!_zip)
            illisible();
    }
    ~Archive() { unzClose(_zip); }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    // Case-sensitive lookup that also moves the archive's current entry to the one found.
    // lireEntree relies on this: the calls that follow act on the current entry.
    bool contient(const char *chemin) { return unzLocateFile(_zip, chemin, 1) == UNZ_OK; }

    // Inflates the entry chunk by chunk; `morceau` returns false to stop early.
    void lireEntree(const char *chemin, const std::function<bool(QByteArrayView)> &morceau)
    {
        if (!contient(chemin))
            illisible();
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            illisible();
        if (info.flag & 1)
            throw TableurIllisible(u"Ce fichier Excel est protégé par un mot de passe. Enregistrez-le sans mot de passe puis réessayez."_s);
        if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
            illisible();
        if (unzOpenCurrentFile(_zip) != UNZ_OK)
            illisible();
        QByteArray tampon(kMorceau, Qt::Uninitialized);
        qint64 total = 0;
        // The ratio is taken against the compressed bytes read so far, not the entry's size:
        // noise at the end of a part would otherwise hide the bomb at its start.
        const ZPOS64_T debut = unzGetCurrentFileZStreamPos64(_zip);
        bool suite = true;
        int lu = 0;
        while (suite && (lu = unzReadCurrentFile(_zip, tampon.data(), unsigned(tampon.size()))) > 0) {
            total += lu;
            if (total > Limites::kOctetsEntree)
                fermerEt(u"200 Mo une fois décompressé"_s);
            // At least 1, as the divisor below must not be zero when no compressed byte has been
            // counted yet. The ratio is a whole number: 3,000,000 bytes out for 10,000 read gives
            // 300.
            const qint64 compresse = std::max<qint64>(1, qint64(unzGetCurrentFileZStreamPos64(_zip) - debut));
            if (total > Limites::kSeuilRatio && total / compresse > Limites::kRatioCompression) {
                unzCloseCurrentFile(_zip);
                throw TableurIllisible(u"Ce fichier Excel est anormalement compressé et n’est pas lu. Ré-enregistrez-le en .xlsx ou en CSV puis réessayez."_s);
            }
            suite = morceau(QByteArrayView(tampon.constData(), lu));
        }
        // Closing an entry read to its end checks its CRC. After an early stop that result says
        // nothing useful, so it counts only when the callback still wanted more; a negative `lu`
        // means inflating failed.
        const int fin = unzCloseCurrentFile(_zip);
        if (lu < 0 || (suite && fin != UNZ_OK))
            illisible();
    }

private:
    [[noreturn]] void fermerEt(const QString &quoi)
    {
        unzCloseCurrentFile(_zip);
        tropGrand(quoi);
    }

    FluxMemoire _flux;
    unzFile _zip = nullptr;
};

// The bytes at the end of `octets` that begin a UTF-8 sequence without all of it: its lead byte
// and what follows it, when fewer bytes follow than the lead announces; 0 when the end is whole.
qsizetype debutIncomplet(QByteArrayView octets)
{
    // With E2 82 at the end, 82 is a continuation byte and is skipped, then E2 announces 3 bytes
    // while 2 are there, so 2 is returned. Three bytes back is far enough, as a cut sequence of at
    // most 4 holds at most 3.
    const qsizetype taille = octets.size();
    for (qsizetype recul = 1; recul <= std::min<qsizetype>(3, taille); ++recul) {
        const auto c = uchar(octets[taille - recul]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return longueur > recul ? recul : 0;
    }
    return 0;
}

// Feeds an entry to the parser as it inflates; `jeton` sees every token after the reader moved
// and returns false once it has what it needs.
void parcourir(Archive &archive, const char *chemin, const std::function<bool(QXmlStreamReader &)> &jeton)
{
    // Parts are UTF-8 whatever they declare; a malformed byte (a Latin-1 letter typed by another
    // program) is replaced rather than failing the whole workbook. Each chunk is decoded up to
    // its last whole sequence and the rest waits for the next one: a stateful decoder, given a
    // malformed byte at a chunk's end, took the next chunk's first byte with it.
    QByteArray octets;
    QXmlStreamReader xml;
    xml.setNamespaceProcessing(true);
    bool suite = true;
    bool fini = false;
    // Runs the parser as far as the data given so far allows. Running out shows up as an Invalid
    // token with PrematureEndOfDocumentError, which is not a failure: the next addData lets
    // readNext go on from there.
    const auto avancer = [&] {
        while (suite && !fini) {
            const auto type = xml.readNext();
            if (type == QXmlStreamReader::Invalid)
                break;
            if (type == QXmlStreamReader::DTD)
                illisible();
            fini = type == QXmlStreamReader::EndDocument;
            suite = jeton(xml);
        }
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            illisible();
    };
    archive.lireEntree(chemin, [&](QByteArrayView morceau) {
        octets.append(morceau);
        // Holds back a cut sequence: if the chunk ends on C3, the first byte of é, it stays in
        // `octets` until A9 arrives with the next chunk.
        const qsizetype entiers = octets.size() - debutIncomplet(octets);
        xml.addData(QString::fromUtf8(QByteArrayView(octets).first(entiers)));
        octets.remove(0, entiers);
        avancer();
        return suite && !fini;
    });
    // The entry is over, so a sequence still waiting will not be completed; it is decoded as it
    // is, into a replacement character.
    if (suite && !fini && !octets.isEmpty()) {
        xml.addData(QString::fromUtf8(octets));
        avancer();
    }
    if (suite && !fini)
        illisible();
}

// Text of the "t" elements of a rich string, phonetic runs ("rPh") left out.
struct TexteRiche {
    int phonetique = 0;
    bool dansT = false;
    QString texte;

    void suivre(const QXmlStreamReader &xml)
    {
        if (xml.isStartElement()) {
            if (estTableur(xml, u"rPh"))
                ++phonetique;
            else if (estTableur(xml, u"t"))
                dansT = phonetique == 0;
        } else if (xml.isEndElement()) {
            if (estTableur(xml, u"rPh"))
                --phonetique;
            else if (estTableur(xml, u"t"))
                dansT = false;
        } else if (xml.isCharacters() && dansT) {
            // Appended, not assigned: a string split into formatted runs has several "t", and the
            // parser may deliver one text in pieces. Runs "Ca" and "fé" give "Café".
            texte += xml.text();
        }
    }
};

// A workbook without this part gives an empty list. Each outermost "si" adds one entry, even an
// empty one, because cells refer to strings by position.
QStringList textesPartages(Archive &archive)
{
    QStringList textes;
    if (!archive.contient("xl/sharedStrings.xml"))
        return textes;
    qint64 caracteres = 0;
    std::optional<TexteRiche> courant;
    int profondeur = 0;
    int profondeurSi = 0;
    parcourir(archive, "xl/sharedStrings.xml", [&](QXmlStreamReader &xml) {
        if (xml.isStartElement()) {
            ++profondeur;
            if (!courant && estTableur(xml, u"si")) {
                courant.emplace();
                profondeurSi = profondeur;
                return true;
            }
        }
        if (courant)
            courant->suivre(xml);
        if (xml.isEndElement()) {
            // The depth is lowered only after this test, so the closing "si" is seen at the depth
            // recorded at its start.
            if (courant && profondeur == profondeurSi) {
                caracteres += courant->texte.size();
                if (textes.size() >= Limites::kTextesPartages)
                    tropGrand(u"1 000 000 textes"_s);
                if (caracteres > Limites::kCaracteresPartages)
                    tropGrand(u"50 Mo de texte"_s);
                textes << std::move(courant->texte);
                courant.reset();
            }
            --profondeur;
        } else if (courant && courant->texte.size() > Limites::kCaracteresPartages) {
            tropGrand(u"50 Mo de texte"_s);
        }
        return true;
    });
    return textes;
}

// Takes the first "sheet" in workbook order, then resolves its relationship id to a path. When a
// step finds nothing, the default path is used; lireXlsx then checks that the entry exists.
QByteArray premiereFeuille(Archive &archive)
{
    if (!archive.contient("xl/workbook.xml") || !archive.contient("xl/_rels/workbook.xml.rels"))
        return kFeuilleParDefaut;
    QString identifiant;
    parcourir(archive, "xl/workbook.xml", [&](QXmlStreamReader &xml) {
        if (!xml.isStartElement() || !estTableur(xml, u"sheet"))
            return true;
        for (const QXmlStreamAttribute &a : xml.attributes()) {
            if (a.name() == u"id") {
                identifiant = a.value().toString();
                break;
            }
        }
        return false;
    });
    if (identifiant.isEmpty())
        return kFeuilleParDefaut;
    QString cible;
    parcourir(archive, "xl/_rels/workbook.xml.rels", [&](QXmlStreamReader &xml) {
        if (!xml.isStartElement() || xml.name() != u"Relationship" || xml.namespaceUri() != kNsRelations)
            return true;
        if (xml.attributes().value(QStringLiteral("Id")) != identifiant)
            return true;
        cible = xml.attributes().value(QStringLiteral("Target")).toString();
        return false;
    });
    if (cible.isEmpty())
        return kFeuilleParDefaut;
    // An absolute target starts at the archive root, a relative one at xl/:
    // "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml" both give
    // "xl/worksheets/sheet2.xml".
    return (cible.startsWith(u'/') ? cible.mid(1) : u"xl/"_s + cible).toUtf8();
}

// 0-based column of a reference such as "C7"; -1 without letters. Past the column cap it stops.
int colonneDe(QStringView reference)
{
    // Letters are digits from 1 to 26 in base 26: "AB12" gives 1, then 1 * 26 + 2 = 28, so index
    // 27. Testing the cap after each letter also keeps a long run of letters from overflowing the
    // int.
    int colonne = 0;
    for (const QChar c : reference) {
        const char16_t lettre = c.toUpper().unicode();
        if (lettre < u'A' || lettre > u'Z')
            break;
        colonne = colonne * 26 + (lettre - u'A' + 1);
        if (colonne > Limites::kColonnes)
            tropGrand(u"1 024 colonnes"_s);
    }
    return colonne - 1;
}

// State machine fed token by token: a row collects cells, a cell collects its type, reference and
// text, and closing tags store the result. Recorded depths tell which element is closing. The
// shared strings are kept by reference and must outlive the reader.
class LecteurFeuille {
public:
    explicit LecteurFeuille(const QStringList &partages) : _partages(partages) {}

    bool suivre(const QXmlStreamReader &xml)
    {
        if (xml.isStartElement()) {
            ++_profondeur;
            debut(xml);
        } else if (xml.isEndElement()) {
            fin(xml);
            --_profondeur;
        } else if (xml.isCharacters()) {
            if (_dansV)
                _texteV += xml.text();
            else if (_riche)
                _riche->suivre(xml);
        }
        return true;
    }

    Table resultat() { return std::move(_table); }

private:
    void debut(const QXmlStreamReader &xml)
    {
        if (_profondeurCellule == 0) {
            if (estTableur(xml, u"row")) {
                _ligne = QStringList();
                _dansLigne = true;
            } else if (_dansLigne && estTableur(xml, u"c")) {
                _profondeurCellule = _profondeur;
                _type = xml.attributes().value(QStringLiteral("t")).toString();
                _reference = xml.attributes().value(QStringLiteral("r")).toString();
                _texteV.clear();
                _vVu = false;
                _isVu = false;
                _texteIs.clear();
            }
            return;
        }
        if (_riche) {
            _riche->suivre(xml);
            return;
        }
        // Only direct children of the cell count, and only the first "v" and the first "is".
        // Formula text in "f" is therefore not collected.
        if (_profondeur != _profondeurCellule + 1)
            return;
        if (estTableur(xml, u"v") && !_vVu) {
            _dansV = true;
            _profondeurRiche = _profondeur;
        } else if (estTableur(xml, u"is") && !_isVu) {
            _riche.emplace();
            _profondeurRiche = _profondeur;
        }
    }

    void fin(const QXmlStreamReader &xml)
    {
        // Tested first, so that the closing "v" or "is" ends its own collection instead of being
        // passed to _riche as inner content.
        if (_profondeurCellule != 0 && _profondeur == _profondeurRiche && (_dansV || _riche)) {
            if (_dansV) {
                _dansV = false;
                _vVu = true;
            } else {
                _texteIs = std::move(_riche->texte);
                _riche.reset();
                _isVu = true;
            }
            _profondeurRiche = 0;
            return;
        }
        if (_riche) {
            _riche->suivre(xml);
            return;
        }
        if (_profondeurCellule != 0 && _profondeur == _profondeurCellule) {
            _profondeurCellule = 0;
            placerCellule();
        } else if (_profondeurCellule == 0 && _dansLigne && estTableur(xml, u"row")) {
            _dansLigne = false;
            finirLigne();
        }
    }

    // Numbers come out as the file stores them: no style is read, so a date cell gives its serial
    // number. An unusable shared index and an error cell give an empty text; a boolean other than
    // 1 gives FAUX.
    QString valeur() const
    {
        if (_type == u"inlineStr")
            return _texteIs;
        if (_type == u"s") {
            bool ok = false;
            const qlonglong index = _texteV.trimmed().toLongLong(&ok);
            return ok && index >= 0 && index < _partages.size() ? _partages.at(qsizetype(index)) : QString();
        }
        if (_type == u"b")
            return _texteV.trimmed() == u"1" ? u"VRAI"_s : u"FAUX"_s;
        if (_type == u"e")
            return {};
        return _texteV;
    }

    void placerCellule()
    {
        // A cell without a reference follows the previous one. With a reference, skipped columns
        // are filled: after A1, a D1 has position 3 while the row holds 1 text, so two empty ones
        // are added first.
        const int position = _reference.isNull() ? int(_ligne.size()) : colonneDe(_reference);
        if (position >= Limites::kColonnes || _ligne.size() >= Limites::kColonnes)
            tropGrand(u"1 024 colonnes"_s);
        while (_ligne.size() < position)
            _ligne << QString();
        _ligne << valeur().trimmed();
    }

    void finirLigne()
    {
        // Blank rows are dropped, including a row without cells, so an index in the table is not
        // the row number of the sheet. They count toward neither limit below.
        if (std::all_of(_ligne.cbegin(), _ligne.cend(), [](const QString &c) { return c.isEmpty(); }))
            return;
        _cellules += _ligne.size();
        if (_table.size() >= size_t(Limites::kLignes))
            tropGrand(u"200 000 lignes"_s);
        if (_cellules > Limites::kCellules)
            tropGrand(u"2 000 000 cellules"_s);
        _table.push_back(std::move(_ligne));
        _ligne = QStringList();
    }

    const QStringList &_partages;
    Table _table;
    QStringList _ligne;
    qint64 _cellules = 0;
    int _profondeur = 0;
    bool _dansLigne = false;
    int _profondeurCellule = 0; // depth of the open "c", 0 outside one
    int _profondeurRiche = 0;   // depth of the open "v" or "is"
    QString _type;
    QString _reference;
    bool _dansV = false;
    bool _vVu = false;
    bool _isVu = false;
    QString _texteV;
    QString _texteIs;
    std::optional<TexteRiche> _riche;
};

bool estOpenDocument(Archive &archive)
{
    if (!archive.contient("mimetype"))
        return false;
    QByteArray type;
    archive.lireEntree("mimetype", [&](QByteArrayView morceau) {
        type += QByteArray(morceau.data(), morceau.size());
        return type.size() < 200;
    });
    return type.startsWith("application/vnd.oasis.opendocument");
}

} // namespace

Table lireXlsx(const QByteArray &octets)
{
    Archive archive(octets);
    // Tested before the other parts are read because an OpenDocument file is also a zip: without
    // this the user would be told of a missing sheet instead of a refused format.
    if (estOpenDocument(archive))
        throw TableurIllisible(QString::fromUtf16(kMessageFormatRefuse));
    const QStringList partages = textesPartages(archive);
    const QByteArray feuille = premiereFeuille(archive);
    if (!archive.contient(feuille.constData()))
        throw TableurIllisible(QString::fromUtf16(kMessageSansFeuille));
    LecteurFeuille lecteur(partages);
    parcourir(archive, feuille.constData(), [&](QXmlStreamReader &xml) { return lecteur.suivre(xml); });
    return lecteur.resultat();
}

} // namespace Kovalu::Importation
