#!/usr/bin/env python3
"""Writes resources/morvanel.eng and resources/morvanel.fra from the table below.

The two files are compiled into the program and written into the settings
folder at every start. They are INI texts in code page 1252 with CR LF line
ends and one section, LANGUE: control tags map to captions or hints, numbers
from 20000 up to messages. Both files hold the same keys; the English file also
holds the four unit texts 40000 to 40003.

Run it after editing a text here; commit the two generated files with it.
"""
import os
import sys

# (key, English, French); a plain string opens a commented group.
ENTRIES = [
    "Buttons",
    (1200, "&Ok", "&Valider"),
    (1201, "&Cancel", "&Annuler"),
    (1202, "&Apply", "&Appliquer"),
    (1203, "&Close", "&Fermer"),
    (1204, "&Yes", "&Oui"),
    (1205, "&No", "&Non"),
    (1206, "&Help", "&Aide"),
    "Author and point dialogs",
    (1550, "Authors", "Auteurs"),
    (1600, "Symbol", "Symbole"),
    (1610, "Switch to wireframe mode", "Passer au mode filaire"),
    (1650, "Experimental points display", "Visualisation points expérimentaux"),
    (1660, "Check all", "Tout Cocher"),
    "Main menu",
    (2500, "&File", "&Fichier"),
    (2501, "&Open", "&Ouvrir"),
    (2502, "&Save", "&Enregistrer"),
    (2503, "&Save as...", "&Enregistrer sous..."),
    (2504, "&Print", "&Imprimer"),
    (2506, "&Exit", "&Quitter"),
    (2507, "&Edit", "&Edition"),
    (2508, "&Copy", "&Copier"),
    (2509, "&Format", "&Format"),
    (2510, "&Standard", "&Standard"),
    (2511, "&Special", "&Spécial"),
    (2512, "&Points", "&Points"),
    (2513, "&Zoom out", "&Zoom arrière"),
    (2514, "&Mask", "&Masque"),
    (2515, "&Legend", "&Légende"),
    (2516, "&Help", "&Aide"),
    (2517, "&About...", "A &propos..."),
    (2519, "&Close", "&Fermer"),
    (2520, "&Recent files", "&Fichiers récents"),
    (2521, "&System", "&Système"),
    (2523, "&Options", "&Options"),
    (2524, "&Toolbars", "&Barres d'outils"),
    (2525, "File", "Fichier"),
    (2526, "System", "Système"),
    (2527, "Ternary", "Ternaire"),
    (2528, "&Preferences", "&Préférences"),
    (2529, "&English", "&Anglais"),
    (2530, "&French", "&Français"),
    (2531, "Properties ...", "Propriétés ..."),
    (2532, "Large Buttons", "Grandes icônes"),
    (2533, "Binary", "Binaire"),
    (2534, "3D", "3D"),
    (2535, "&View", "&Voir"),
    (2536, "&Data", "&Données"),
    (2537, "&Display", "&Affichage"),
    "Tool-bar hints",
    (2600, "Open", "Ouvrir"),
    (2601, "Save", "Enregistrer"),
    (2602, "Print", "Imprimer"),
    (2603, "Diagram choice", "Choix du diagramme"),
    (2604, "Diagram list", "Liste des diagrammes"),
    (2610, "Equilateral representation", "Représentation équilatérale"),
    (2611, "Orthogonal representation", "Représentation orthogonale"),
    (2612, "Rotation on right", "Rotation à droite"),
    (2613, "Rotation on left", "Rotation à gauche"),
    (2614, "Inverse basis", "Inverser la base"),
    (2615, "Sub-system definition", "Définition d'un sous-système"),
    (2616, "B&W / Color", "N&B / Couleur"),
    (2617, "Mass / Mole Fraction", "Fraction massique / molaire"),
    (2620, "Rotation", "Rotation"),
    (2621, "Translation", "Translation"),
    (2622, "Zoom", "Zoom"),
    (2623, "Traveling", "Traveling"),
    (2624, "Domains", "Domaines"),
    (2625, "Initial view - Views", "Vue initiale - Vues"),
    (2626, "View face A", "Vue Face A"),
    (2627, "View face B", "Vue Face B"),
    (2628, "View face C", "Vue Face C"),
    (2629, "Top view", "Vue de dessus"),
    (2630, "Start animation", "Démarrer l'animation"),
    (2631, "?Stop animation", "?Arrêter l'animation"),
    (2632, "Orthographic View", "Vue orthogonale"),
    (2633, "?Perspective View", "?Vue en perspective"),
    (2634, "Unit: Mole Fraction", "Unité : Fraction Molaire"),
    (2635, "?Unit: Mass Fraction", "?Unité : Fraction Massique"),
    (2636, "Model rendering", "Rendu du modèle"),
    (2637, "Solid (Surfaces)", "Plein (Surfaces)"),
    (2638, "Wireframe", "Filaire"),
    (2639, "Tie-lines", "Conodes"),
    (2640, "Coloring", "Coloration"),
    (2641, "Monochrome", "Monochrome"),
    (2642, "Altigraph", "Altigraphe"),
    (2643, "Color gradient", "Dégradé Couleur"),
    (2644, "Grey gradient", "Dégradé Gris"),
    (2645, "Sections", "Coupes"),
    (2646, "Lights", "Eclairage"),
    (2647, "Background", "Arrière-plan"),
    (2648, "Iso-lines", "Courbes de niveau"),
    (26451, "Modify", "Modifier"),
    "Sub-triangle dialog",
    (3000, "Domain definition", "Définition du domaine"),
    (3001, "Choice :", "Choix :"),
    "System selection and graph properties",
    (6000, "System selection", "Sélection système"),
    (6010, "Periodic elements", "Eléments périodiques"),
    (6030, "System", "Système"),
    (6050, "Graph Properties (Binary)", "Propriétés du graphique (Binaire)"),
    (6051, "Title", "Titre"),
    (60511, "Information", "Information"),
    (60512, "Unit:", "Unité :"),
    (6052, "X-Horizontal", "X-Horizontal"),
    (6053, "Y-Vertical", "Y-Vertical"),
    (6054, "<- Title ->", "<- Titre ->"),
    (6055, "<- Unit ->", "<- Unité ->"),
    (6056, "<- Scale ->", "<- Echelle ->"),
    (6057, "<- Min ->", "<- Min ->"),
    (6058, "<- Max ->", "<- Max ->"),
    (6059, "Manual", "Manuel"),
    (6060, "Visible", "Visible"),
    (6061, "Components", "Composants"),
    (6062, "Thickness", "Epaisseur"),
    (6063, "Style", "Style"),
    (6064, "Color", "Couleur"),
    (6065, "Lines", "Lignes"),
    (60651, "LINES", "LIGNES"),
    (6066, "Grid", "Grille"),
    (6067, "Name", "Nom"),
    (6068, "Symbol", "Symbole"),
    (6069, "TIE-LINES :", "CONODES :"),
    (6070, "Graph Properties of isotherm", "Propriétés de l'isotherme"),
    (6071, "Size", "Taille"),
    (6073, "Edge", "Contour"),
    (6074, "Fill", "Remplissage"),
    (60741, "FILL", "REMPLISSAGE"),
    (6075, "Visualization Points", "Visualisation des points"),
    (6076, "Settings", "Paramètres"),
    (6077, "Background", "Arrière-plan"),
    (6078, "Monophasic", "Monophasé"),
    (6079, "Biphasic", "Biphasé"),
    (6080, "Triphasic", "Triphasé"),
    (6081, "Visibility", "Visibilité"),
    (6082, "Smoothing", "Lissage"),
    (6083, "Graph Properties (Ternary 3D)", "Propriétés du graphique (Ternaire 3D)"),
    (6084, "Yes / No", "Oui / Non"),
    "About box and preferences",
    (7000, "About", "A propos de ..."),
    (7010, "Select preferences", "Sélection des préférences"),
    (7011, "Language", "Langue"),
    (7015, "3D mesh", "Maillage 3D"),
    (7020, "Data file viewer", "Visualisation de fichier des données"),
    (7021, "The default program is Notepad (notepad.exe)",
     "Le programme par défaut est Bloc-notes (notepad.exe)"),
    "Messages",
    (20000, "Printing ...", "Impression en cours ..."),
    (30000, "Error", "Erreur"),
    (30001, "No data file", "Pas de fichiers de données"),
    (30002, "No author in the references file", "Pas d'auteur dans le fichier des références"),
    (30003, "Error opening the file", "Erreur à l'ouverture du fichier"),
    (30004, "It's need one phase at least", "Il faut au moins une phase"),
    (30005, "Help file not found", "Fichier d'aide non trouvé"),
    (30020, "This is not a valid file", "Ce n'est pas un fichier valide"),
    (30021, "One point only", "1 seul point, graphique impossible"),
    (30022, "Some points are suppressed",
     "Certaines valeurs ont été supprimées du fait d'une impossibilité de calcul"),
    (30023, "Error. Please only numbers", "Erreur de saisie. Uniquement des nombres"),
    (30024, "The 3 points are on a line", "Les 3 points sont alignés"),
    (30027, "Please enter values", "Entrez des valeurs"),
    (30028, "Please enter apexs names", "Entrez les noms des sommets"),
    (30030, "True", "Vrai"),
    (30031, "False", "Faux"),
    (30032, "All", "Tout"),
    (30033, "Automatic (Color)", "Automatique (Couleur)"),
    (30034, "Automatic (B&&W)", "Automatique (N&&B)"),
    (30035, "Manual", "Manuel"),
    (30100, "Unknown file format: %s", "Format de fichier inconnu : %s"),
    (30200, "The file %s could not be read.", "Le fichier %s n'a pas pu être lu."),
    (30201, "The file %s could not be read: %s.", "Le fichier %s n'a pas pu être lu : %s."),
    (30202, "The file %s is too large for the 3D view: its model would pass %s triangles.",
     "Le fichier %s est trop grand pour la vue 3D : son modèle dépasserait %s triangles."),
    (30210, "not a text file", "ce n'est pas un fichier texte"),
    (30211, "no %s block", "pas de bloc %s"),
    (30212, "block %s not closed", "bloc %s non fermé"),
    (30213, "block %s incomplete", "bloc %s incomplet"),
    (30214, "the file is empty", "le fichier est vide"),
    (31010, "There is a problem with a program you choose:",
     "Il y a un problème avec l'éditeur de votre choix :"),
    (31011, "The fi1le will be open with a default program (Notepad).",
     "Le fichier sera ouvert avec l'éditeur par défaut (Bloc-notes).======="),
]

# Only in the English file.
ENGLISH_UNITS = [
    (40000, "x - Mole Fraction"),
    (40001, "w - Mass Fraction"),
    (40002, "%x - Mole Percent"),
    (40003, "%w - Mass Percent"),
]


def build(language):
    column = 1 if language == "eng" else 2
    title = "English" if language == "eng" else "Français"
    lines = ["; Morvanel - " + title, "[LANGUE]"]
    for row in ENTRIES:
        if isinstance(row, str):
            lines += ["", "; " + row]
        else:
            lines.append("%d=%s" % (row[0], row[column]))
    if language == "eng":
        lines += ["", "; Composition units"]
        lines += ["%d=%s" % (key, text) for key, text in ENGLISH_UNITS]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def check():
    keys = [row[0] for row in ENTRIES if not isinstance(row, str)]
    if len(keys) != len(set(keys)):
        sys.exit("a key is listed twice")
    for row in ENTRIES:
        if isinstance(row, str):
            continue
        for text in row[1:]:
            if text != text.strip() or text == "x" or "\n" in text:
                sys.exit("unusable text for key %d: %r" % (row[0], text))


def main():
    check()
    here = os.path.dirname(os.path.abspath(__file__))
    for language in ("eng", "fra"):
        with open(os.path.join(here, "morvanel." + language), "wb") as out:
            out.write(build(language))


if __name__ == "__main__":
    main()
