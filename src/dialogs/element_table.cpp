/*
 * Turns the stored text of the periodic table into rows that the rest of the program can read.
 * Each string in kRows goes through Parse, which splits it into symbol, column, row and name.
 * ElementRows runs Parse once, on its first call, and then hands out the same vector. The order of
 * kRows is kept, so index i is atomic number i + 1.
 */
#include "dialogs/element_table.h"

#include <cstdio>

namespace {

// As stored, spelling included.
const char* const kRows[118] = {
    "H,0,0,Hydrogen", "He,17,0, Helium", "Li,0,1,Lithium", "Be,1,1,Beryllium", "B,12,1,Boron", "C,13,1,Carbon",
    "N,14,1,Nitrogen", "O,15,1,Oxygen", "F,16,1,Flourine", "Ne,17,1,Neon",
    "Na,0,2,Sodium", "Mg,1,2,Magnesium", "Al,12,2,Aluminium", "Si,13,2,Silicon", "P,14,2,Phosphorus",
    "S,15,2,Sulfur", "Cl,16,2,Chlorine", "Ar,17,2,Argon", "K,0,3,Potassium", "Ca,1,3,Calcium",
    "Sc,2,3,Scandium", "Ti,3,3,Titanium", "V,4,3,Vanadium", "Cr,5,3,Chromium", "Mn,6,3,Manganese", "Fe,7,3,Iron",
    "Co,8,3,Cobalt", "Ni,9,3,Nickel", "Cu,10,3,Copper", "Zn,11,3,Zinc",
    "Ga,12,3,Gallium", "Ge,13,3,Germanium", "As,14,3,Arsenic", "Se,15,3,Selenium", "Br,16,3,Bromine",
    "Kr,17,3,Krypton", "Rb,0,4,Rubidium", "Sr,1,4,Strontium", "Y,2,4,Yttrium", "Zr,3,4,Zirconium",
    "Nb,4,4,Niobium", "Mo,5,4,Molybdenum", "Tc,6,4,Technetium", "Ru,7,4,Ruthenium", "Rh,8,4,Rhodium",
    "Pd,9,4,Palladium", "Ag,10,4,Silver", "Cd,11,4,Cadmium", "In,12,4,Indium", "Sn,13,4,Tin",
    "Sb,14,4,Antimony", "Te,15,4,Tellurium", "I,16,4,Iodine", "Xe,17,4,Xenon", "Cs,0,5,Cesium", "Ba,1,5,Barium",
    "La,2,5,Lanthanum", "Ce,2,8,Cerium", "Pr,3,8,Praseodymium", "Nd,4,8,Neodymium",
    "Pm,5,8,Promethium", "Sm,6,8,Samarium", "Eu,7,8,Europium", "Gd,8,8,Gadolinium", "Tb,9,8,Terbium",
    "Dy,10,8,Dysprosium", "Ho,11,8,Holmium", "Er,12,8,Erbium", "Tm,13,8,Thullium", "Yb,14,8,Ytterbium",
    "Lu,15,8,Lutetium", "Hf,3,5,Hafnium", "Ta,4,5,Tantalum", "W,5,5,Tungsten", "Re,6,5,Rhenium",
    "Os,7,5, Osmium", "Ir,8,5,Iridium", "Pt,9,5,Platinum", "Au,10,5,Gold", "Hg,11,5,Mercury",
    "Tl,12,5,Thallium", "Pb,13,5,Lead", "Bi,14,5,Bismuth", "Po,15,5,Polonium", "At,16,5,Astatine",
    "Rn,17,5,Radon", "Fr,0,6,Francium", "Ra,1,6,Radium", "Ac,2,6,Actinium", "Th,2,9,Thorium",
    "Pa,3,9,Proactinium", "U,4,9,Uranium", "Np,5,9,Neptunium", "Pu,6,9,Plutonium", "Am,7,9,Americium",
    "Cm,8,9,Curium", "Bk,9,9,Berkelium", "Cf,10,9,Californium", "Es,11,9,Einsteinium", "Fm,12,9,Fremium",
    "Md,13,9,Mendelevium", "No,14,9,Nobelium", "Lr,15,9,Lawrencium", "Rf,3,6,Rutherfodium", "Db,4,6,Dubnium",
    "Sg,5,6,Seaborgium", "Bh,6,6,Bohrium", "Hs,7,6,Hassium", "Mt,8,6,Meitnerium", "Ds,9,6,Darmstadtium",
    "Uuu,10,6,Ununumium", "Uub,11,6,Ununbium", "Uut,12,6,Ununtrium", "Uuq,13,6,Ununquadium",
    "Uup,14,6,Ununpentium", "Uuh,15,6,Ununhexium", "Uus,16,6,Ununseptium", "Uuo,17,6,Ununoctium",
};

// Relies on the form of kRows: the sscanf result is not tested, so a new entry must hold all four
// fields separated by commas.
std::vector<ElementRow> Parse() {
    std::vector<ElementRow> rows;
    rows.reserve(118);
    for (const char* text : kRows) {
        // Zeroed for each entry, so no text is carried over from the one before. The scan widths 7
        // and 31 leave room for the closing zero.
        char symbol[8] = {}, name[32] = {};
        ElementRow r;
        // The set %7[^,] stops at the comma, while %s skips leading blanks and ends at the next
        // one. "He,17,0, Helium" gives He, 17, 0 and Helium; a name of two words would lose its
        // second.
        std::sscanf(text, "%7[^,],%d,%d,%31s", symbol, &r.Column, &r.Row, name);
        r.Symbol = symbol;
        r.Name = name;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

// The reference stays valid until the program ends, so callers may keep it or pointers to its
// rows.
const std::vector<ElementRow>& ElementRows() {
    static const std::vector<ElementRow> rows = Parse();
    return rows;
}
