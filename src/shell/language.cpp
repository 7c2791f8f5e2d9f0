// Language files, translation, messages, help and the data-file viewer.
#include "shell/language.h"

#include "platform/encoding.h"
#include "platform/profile.h"
#include "shell/interf_diagram.h"
#include "shell/utiles.h"

using namespace platform;

void ExtractLanguageFiles(const std::string&) {}

QString MessageText(const QString& languageFile, int n) {
    std::string value;
    if (IniReadString("LANGUE", std::to_string(n), ToPath(languageFile), value)) return FromCp1252(value);
    return QStringLiteral("Message N° %1").arg(n);
}

void TranslateForm(const QString&, QWidget*) {}

void TDiagram::ApplyLanguage(int language) {
    LanguageFile = language != 0 ? FrenchLanguageFile : EnglishLanguageFile;
    IniWriteInt("global", "Langue", ToPath(IniPath), language);
    if (language == 1) {
        DlgOpenDiag.Filter = QStringLiteral(
            "Tous|*.dia;*.luk;*.gra;*.bin;*.ter;*.pha;*.asb;*.t3d|Base de données (*.dia)|*.dia|Fichier lukas "
            "(*.luk)|*.luk|Fichier sorbex2 (*.gra)|*.gra|Fichier Binaire (*.bin)|*.bin|Fichier Ternaire "
            "(*.ter)|*.ter|Fichier Transition (*.pha)|*.pha|Fichier Ternaire 3D (*.T3D)|*.T3D");
        DlgOpenDiag.Title = QStringLiteral("Ouverture Fichier Morvanel");
    } else {
        DlgOpenDiag.Filter = QStringLiteral(
            "All|*.dia;*.luk;*.gra;*.bin;*.ter;*.pha;*.asb;*.t3d|Database (*.dia)|*.dia|Lukas file "
            "(*.luk)|*.luk|Sorbex2 file (*.gra) |*.gra| Binary File (*.bin)|*.bin|Ternary File "
            "(*.ter)|*.ter|Transition File (*.pha)|*.pha|Ternary 3D File (*.T3D)|*.T3D");
        DlgOpenDiag.Title = QStringLiteral("Open File Morvanel");
    }
    DlgOpenDiag.FilterIndex = 1;
    DlgSave.Title = language == 1 ? QStringLiteral("Enregistrer") : QStringLiteral("Save");
}

void TDiagram::Aide1Click() {}
void TDiagram::HelpContents1Execute() { Aide1Click(); }
void TDiagram::Voir1Click() { Donnees1->setEnabled(!StatusBar->PanelText(0).isEmpty()); }
void TDiagram::Donnees1Click() {}
