// The names of the data blocks linked in by Resources.S, in catalogue order.
#include "platform/resources/Resources.h"

extern "C" {
extern const unsigned char res_GFX_DAGBAKGRUND[], res_GFX_DAGBAKGRUND_end[];
extern const unsigned char res_GFX_NATTBAKGRUND[], res_GFX_NATTBAKGRUND_end[];
extern const unsigned char res_GFX_FONT[], res_GFX_FONT_end[];
extern const unsigned char res_GFX_BAKGRUNDS0[], res_GFX_BAKGRUNDS0_end[];
extern const unsigned char res_GFX_TUNNA[], res_GFX_TUNNA_end[];
extern const unsigned char res_GFX_SOL[], res_GFX_SOL_end[];
extern const unsigned char res_GFX_MANE[], res_GFX_MANE_end[];
extern const unsigned char res_GFX_STJARNA[], res_GFX_STJARNA_end[];
extern const unsigned char res_GFX_TUNNAROK1[], res_GFX_TUNNAROK1_end[];
extern const unsigned char res_GFX_TUNNAROK2[], res_GFX_TUNNAROK2_end[];
extern const unsigned char res_GFX_TUNNAROK3[], res_GFX_TUNNAROK3_end[];
extern const unsigned char res_GFX_TUNNAELD1[], res_GFX_TUNNAELD1_end[];
extern const unsigned char res_GFX_TUNNAELD2[], res_GFX_TUNNAELD2_end[];
extern const unsigned char res_GFX_TUNNAELD3[], res_GFX_TUNNAELD3_end[];
extern const unsigned char res_GFX_TUNNAELD4[], res_GFX_TUNNAELD4_end[];
extern const unsigned char res_GFX_BOOMBOX1[], res_GFX_BOOMBOX1_end[];
extern const unsigned char res_GFX_BOOMBOX2[], res_GFX_BOOMBOX2_end[];
extern const unsigned char res_GFX_BOOMBOX3[], res_GFX_BOOMBOX3_end[];
extern const unsigned char res_GFX_FAGLAR[], res_GFX_FAGLAR_end[];
extern const unsigned char res_GFX_BAKGRUNDS2[], res_GFX_BAKGRUNDS2_end[];
extern const unsigned char res_GFX_BIL[], res_GFX_BIL_end[];
extern const unsigned char res_GFX_BIL2[], res_GFX_BIL2_end[];
extern const unsigned char res_GFX_BIL3[], res_GFX_BIL3_end[];
extern const unsigned char res_GFX_OKENBUSKE[], res_GFX_OKENBUSKE_end[];
extern const unsigned char res_SMART_BILBANA[], res_SMART_BILBANA_end[];
extern const unsigned char res_GFX_INFOTEXT[], res_GFX_INFOTEXT_end[];
extern const unsigned char res_GFX_DEMODIE[], res_GFX_DEMODIE_end[];
extern const unsigned char res_GFX_GREETINGS[], res_GFX_GREETINGS_end[];
extern const unsigned char res_GFX_BUBBLAHOGER[], res_GFX_BUBBLAHOGER_end[];
extern const unsigned char res_GFX_BUBBLAVANSTER[], res_GFX_BUBBLAVANSTER_end[];
extern const unsigned char res_GFX_B_BORTAOL[], res_GFX_B_BORTAOL_end[];
extern const unsigned char res_GFX_B_DEMODIE[], res_GFX_B_DEMODIE_end[];
extern const unsigned char res_GFX_B_DIE[], res_GFX_B_DIE_end[];
extern const unsigned char res_GFX_B_DOG[], res_GFX_B_DOG_end[];
extern const unsigned char res_GFX_B_DOG2[], res_GFX_B_DOG2_end[];
extern const unsigned char res_GFX_B_DUNKEN[], res_GFX_B_DUNKEN_end[];
extern const unsigned char res_GFX_B_DALIGT[], res_GFX_B_DALIGT_end[];
extern const unsigned char res_GFX_B_DODA[], res_GFX_B_DODA_end[];
extern const unsigned char res_GFX_B_DORVI[], res_GFX_B_DORVI_end[];
extern const unsigned char res_GFX_B_DOTT[], res_GFX_B_DOTT_end[];
extern const unsigned char res_GFX_B_FUCKDOPE[], res_GFX_B_FUCKDOPE_end[];
extern const unsigned char res_GFX_B_FUCKTRUL[], res_GFX_B_FUCKTRUL_end[];
extern const unsigned char res_GFX_B_FINGRAR[], res_GFX_B_FINGRAR_end[];
extern const unsigned char res_GFX_B_FRYSER[], res_GFX_B_FRYSER_end[];
extern const unsigned char res_GFX_B_FORNEDRANDE[], res_GFX_B_FORNEDRANDE_end[];
extern const unsigned char res_GFX_B_GRANBARR[], res_GFX_B_GRANBARR_end[];
extern const unsigned char res_GFX_B_KALLT[], res_GFX_B_KALLT_end[];
extern const unsigned char res_GFX_B_KURWA[], res_GFX_B_KURWA_end[];
extern const unsigned char res_GFX_B_LAAAAAG[], res_GFX_B_LAAAAAG_end[];
extern const unsigned char res_GFX_B_LADA[], res_GFX_B_LADA_end[];
extern const unsigned char res_GFX_B_PORTVIN[], res_GFX_B_PORTVIN_end[];
extern const unsigned char res_GFX_B_PSSCHHT[], res_GFX_B_PSSCHHT_end[];
extern const unsigned char res_GFX_B_PUKE[], res_GFX_B_PUKE_end[];
extern const unsigned char res_GFX_B_STOL[], res_GFX_B_STOL_end[];
extern const unsigned char res_GFX_B_SUGPARTY[], res_GFX_B_SUGPARTY_end[];
extern const unsigned char res_GFX_B_TRAPPAN[], res_GFX_B_TRAPPAN_end[];
extern const unsigned char res_GFX_B_TYSTKVART[], res_GFX_B_TYSTKVART_end[];
extern const unsigned char res_GFX_B_UNTZ[], res_GFX_B_UNTZ_end[];
extern const unsigned char res_GFX_B_UTVARMER[], res_GFX_B_UTVARMER_end[];
extern const unsigned char res_GFX_B_VODKA[], res_GFX_B_VODKA_end[];
extern const unsigned char res_GFX_B_WTF[], res_GFX_B_WTF_end[];
extern const unsigned char res_GFX_SKRAP[], res_GFX_SKRAP_end[];
extern const unsigned char res_GFX_TANDSTICKA[], res_GFX_TANDSTICKA_end[];
extern const unsigned char res_GFX_ZOMBIE[], res_GFX_ZOMBIE_end[];
extern const unsigned char res_GFX_C_CODE[], res_GFX_C_CODE_end[];
extern const unsigned char res_GFX_C_ZABREL[], res_GFX_C_ZABREL_end[];
extern const unsigned char res_GFX_C_ORVIK[], res_GFX_C_ORVIK_end[];
extern const unsigned char res_GFX_C_GFX[], res_GFX_C_GFX_end[];
extern const unsigned char res_GFX_C_TUMPEL[], res_GFX_C_TUMPEL_end[];
extern const unsigned char res_GFX_C_KWISTO[], res_GFX_C_KWISTO_end[];
extern const unsigned char res_GFX_C_MUSIC[], res_GFX_C_MUSIC_end[];
extern const unsigned char res_GFX_C_RESEARCH[], res_GFX_C_RESEARCH_end[];
extern const unsigned char res_GFX_C_DRABBE[], res_GFX_C_DRABBE_end[];
extern const unsigned char res_GFX_C_FONT[], res_GFX_C_FONT_end[];
extern const unsigned char res_GFX_C_ULMOR[], res_GFX_C_ULMOR_end[];
extern const unsigned char res_GFX_C_SMILIE[], res_GFX_C_SMILIE_end[];
extern const unsigned char res_MP3_MUSIK[], res_MP3_MUSIK_end[];
extern const unsigned char res_ICONEN[], res_ICONEN_end[];
extern const unsigned char res_SETUP_IMAGE[], res_SETUP_IMAGE_end[];
}

const ResourceEntry ResourceTable[] = {
    {"GFX_DAGBAKGRUND", res_GFX_DAGBAKGRUND, res_GFX_DAGBAKGRUND_end},
    {"GFX_NATTBAKGRUND", res_GFX_NATTBAKGRUND, res_GFX_NATTBAKGRUND_end},
    {"GFX_FONT", res_GFX_FONT, res_GFX_FONT_end},
    {"GFX_BAKGRUNDS0", res_GFX_BAKGRUNDS0, res_GFX_BAKGRUNDS0_end},
    {"GFX_TUNNA", res_GFX_TUNNA, res_GFX_TUNNA_end},
    {"GFX_SOL", res_GFX_SOL, res_GFX_SOL_end},
    {"GFX_MANE", res_GFX_MANE, res_GFX_MANE_end},
    {"GFX_STJARNA", res_GFX_STJARNA, res_GFX_STJARNA_end},
    {"GFX_TUNNAROK1", res_GFX_TUNNAROK1, res_GFX_TUNNAROK1_end},
    {"GFX_TUNNAROK2", res_GFX_TUNNAROK2, res_GFX_TUNNAROK2_end},
    {"GFX_TUNNAROK3", res_GFX_TUNNAROK3, res_GFX_TUNNAROK3_end},
    {"GFX_TUNNAELD1", res_GFX_TUNNAELD1, res_GFX_TUNNAELD1_end},
    {"GFX_TUNNAELD2", res_GFX_TUNNAELD2, res_GFX_TUNNAELD2_end},
    {"GFX_TUNNAELD3", res_GFX_TUNNAELD3, res_GFX_TUNNAELD3_end},
    {"GFX_TUNNAELD4", res_GFX_TUNNAELD4, res_GFX_TUNNAELD4_end},
    {"GFX_BOOMBOX1", res_GFX_BOOMBOX1, res_GFX_BOOMBOX1_end},
    {"GFX_BOOMBOX2", res_GFX_BOOMBOX2, res_GFX_BOOMBOX2_end},
    {"GFX_BOOMBOX3", res_GFX_BOOMBOX3, res_GFX_BOOMBOX3_end},
    {"GFX_FAGLAR", res_GFX_FAGLAR, res_GFX_FAGLAR_end},
    {"GFX_BAKGRUNDS2", res_GFX_BAKGRUNDS2, res_GFX_BAKGRUNDS2_end},
    {"GFX_BIL", res_GFX_BIL, res_GFX_BIL_end},
    {"GFX_BIL2", res_GFX_BIL2, res_GFX_BIL2_end},
    {"GFX_BIL3", res_GFX_BIL3, res_GFX_BIL3_end},
    {"GFX_OKENBUSKE", res_GFX_OKENBUSKE, res_GFX_OKENBUSKE_end},
    {"SMART_BILBANA", res_SMART_BILBANA, res_SMART_BILBANA_end},
    {"GFX_INFOTEXT", res_GFX_INFOTEXT, res_GFX_INFOTEXT_end},
    {"GFX_DEMODIE", res_GFX_DEMODIE, res_GFX_DEMODIE_end},
    {"GFX_GREETINGS", res_GFX_GREETINGS, res_GFX_GREETINGS_end},
    {"GFX_BUBBLAHOGER", res_GFX_BUBBLAHOGER, res_GFX_BUBBLAHOGER_end},
    {"GFX_BUBBLAVANSTER", res_GFX_BUBBLAVANSTER, res_GFX_BUBBLAVANSTER_end},
    {"GFX_B_BORTAOL", res_GFX_B_BORTAOL, res_GFX_B_BORTAOL_end},
    {"GFX_B_DEMODIE", res_GFX_B_DEMODIE, res_GFX_B_DEMODIE_end},
    {"GFX_B_DIE", res_GFX_B_DIE, res_GFX_B_DIE_end},
    {"GFX_B_DOG", res_GFX_B_DOG, res_GFX_B_DOG_end},
    {"GFX_B_DOG2", res_GFX_B_DOG2, res_GFX_B_DOG2_end},
    {"GFX_B_DUNKEN", res_GFX_B_DUNKEN, res_GFX_B_DUNKEN_end},
    {"GFX_B_DALIGT", res_GFX_B_DALIGT, res_GFX_B_DALIGT_end},
    {"GFX_B_DODA", res_GFX_B_DODA, res_GFX_B_DODA_end},
    {"GFX_B_DORVI", res_GFX_B_DORVI, res_GFX_B_DORVI_end},
    {"GFX_B_DOTT", res_GFX_B_DOTT, res_GFX_B_DOTT_end},
    {"GFX_B_FUCKDOPE", res_GFX_B_FUCKDOPE, res_GFX_B_FUCKDOPE_end},
    {"GFX_B_FUCKTRUL", res_GFX_B_FUCKTRUL, res_GFX_B_FUCKTRUL_end},
    {"GFX_B_FINGRAR", res_GFX_B_FINGRAR, res_GFX_B_FINGRAR_end},
    {"GFX_B_FRYSER", res_GFX_B_FRYSER, res_GFX_B_FRYSER_end},
    {"GFX_B_FORNEDRANDE", res_GFX_B_FORNEDRANDE, res_GFX_B_FORNEDRANDE_end},
    {"GFX_B_GRANBARR", res_GFX_B_GRANBARR, res_GFX_B_GRANBARR_end},
    {"GFX_B_KALLT", res_GFX_B_KALLT, res_GFX_B_KALLT_end},
    {"GFX_B_KURWA", res_GFX_B_KURWA, res_GFX_B_KURWA_end},
    {"GFX_B_LAAAAAG", res_GFX_B_LAAAAAG, res_GFX_B_LAAAAAG_end},
    {"GFX_B_LADA", res_GFX_B_LADA, res_GFX_B_LADA_end},
    {"GFX_B_PORTVIN", res_GFX_B_PORTVIN, res_GFX_B_PORTVIN_end},
    {"GFX_B_PSSCHHT", res_GFX_B_PSSCHHT, res_GFX_B_PSSCHHT_end},
    {"GFX_B_PUKE", res_GFX_B_PUKE, res_GFX_B_PUKE_end},
    {"GFX_B_STOL", res_GFX_B_STOL, res_GFX_B_STOL_end},
    {"GFX_B_SUGPARTY", res_GFX_B_SUGPARTY, res_GFX_B_SUGPARTY_end},
    {"GFX_B_TRAPPAN", res_GFX_B_TRAPPAN, res_GFX_B_TRAPPAN_end},
    {"GFX_B_TYSTKVART", res_GFX_B_TYSTKVART, res_GFX_B_TYSTKVART_end},
    {"GFX_B_UNTZ", res_GFX_B_UNTZ, res_GFX_B_UNTZ_end},
    {"GFX_B_UTVARMER", res_GFX_B_UTVARMER, res_GFX_B_UTVARMER_end},
    {"GFX_B_VODKA", res_GFX_B_VODKA, res_GFX_B_VODKA_end},
    {"GFX_B_WTF", res_GFX_B_WTF, res_GFX_B_WTF_end},
    {"GFX_SKRAP", res_GFX_SKRAP, res_GFX_SKRAP_end},
    {"GFX_TANDSTICKA", res_GFX_TANDSTICKA, res_GFX_TANDSTICKA_end},
    {"GFX_ZOMBIE", res_GFX_ZOMBIE, res_GFX_ZOMBIE_end},
    {"GFX_C_CODE", res_GFX_C_CODE, res_GFX_C_CODE_end},
    {"GFX_C_ZABREL", res_GFX_C_ZABREL, res_GFX_C_ZABREL_end},
    {"GFX_C_ORVIK", res_GFX_C_ORVIK, res_GFX_C_ORVIK_end},
    {"GFX_C_GFX", res_GFX_C_GFX, res_GFX_C_GFX_end},
    {"GFX_C_TUMPEL", res_GFX_C_TUMPEL, res_GFX_C_TUMPEL_end},
    {"GFX_C_KWISTO", res_GFX_C_KWISTO, res_GFX_C_KWISTO_end},
    {"GFX_C_MUSIC", res_GFX_C_MUSIC, res_GFX_C_MUSIC_end},
    {"GFX_C_RESEARCH", res_GFX_C_RESEARCH, res_GFX_C_RESEARCH_end},
    {"GFX_C_DRABBE", res_GFX_C_DRABBE, res_GFX_C_DRABBE_end},
    {"GFX_C_FONT", res_GFX_C_FONT, res_GFX_C_FONT_end},
    {"GFX_C_ULMOR", res_GFX_C_ULMOR, res_GFX_C_ULMOR_end},
    {"GFX_C_SMILIE", res_GFX_C_SMILIE, res_GFX_C_SMILIE_end},
    {"MP3_MUSIK", res_MP3_MUSIK, res_MP3_MUSIK_end},
    {"ICONEN", res_ICONEN, res_ICONEN_end},
    {"SETUP_IMAGE", res_SETUP_IMAGE, res_SETUP_IMAGE_end},
};
const int ResourceCount = sizeof ResourceTable / sizeof ResourceTable[0];
