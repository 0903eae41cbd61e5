/* Every data block of the presentation, linked into the executable read-only.
   Paths are relative to gfx/, which the build passes to the assembler with -I. */
        .section .rodata.varnoteskil_resources, "a"
        .balign 16
        .global res_GFX_DAGBAKGRUND, res_GFX_DAGBAKGRUND_end
res_GFX_DAGBAKGRUND:
        .incbin "scen3/Dagbakgrund.png"
res_GFX_DAGBAKGRUND_end:
        .balign 16
        .global res_GFX_NATTBAKGRUND, res_GFX_NATTBAKGRUND_end
res_GFX_NATTBAKGRUND:
        .incbin "scen3/Nattbakgrund.png"
res_GFX_NATTBAKGRUND_end:
        .balign 16
        .global res_GFX_FONT, res_GFX_FONT_end
res_GFX_FONT:
        .incbin "scen0/font.png"
res_GFX_FONT_end:
        .balign 16
        .global res_GFX_BAKGRUNDS0, res_GFX_BAKGRUNDS0_end
res_GFX_BAKGRUNDS0:
        .incbin "scen0/bakgrund.png"
res_GFX_BAKGRUNDS0_end:
        .balign 16
        .global res_GFX_TUNNA, res_GFX_TUNNA_end
res_GFX_TUNNA:
        .incbin "scen0/Tunna.png"
res_GFX_TUNNA_end:
        .balign 16
        .global res_GFX_SOL, res_GFX_SOL_end
res_GFX_SOL:
        .incbin "scen0/Sol.png"
res_GFX_SOL_end:
        .balign 16
        .global res_GFX_MANE, res_GFX_MANE_end
res_GFX_MANE:
        .incbin "scen0/Mane.png"
res_GFX_MANE_end:
        .balign 16
        .global res_GFX_STJARNA, res_GFX_STJARNA_end
res_GFX_STJARNA:
        .incbin "scen0/Stjarna.png"
res_GFX_STJARNA_end:
        .balign 16
        .global res_GFX_TUNNAROK1, res_GFX_TUNNAROK1_end
res_GFX_TUNNAROK1:
        .incbin "scen0/Tunna-rok1.png"
res_GFX_TUNNAROK1_end:
        .balign 16
        .global res_GFX_TUNNAROK2, res_GFX_TUNNAROK2_end
res_GFX_TUNNAROK2:
        .incbin "scen0/Tunna-rok2.png"
res_GFX_TUNNAROK2_end:
        .balign 16
        .global res_GFX_TUNNAROK3, res_GFX_TUNNAROK3_end
res_GFX_TUNNAROK3:
        .incbin "scen0/Tunna-rok3.png"
res_GFX_TUNNAROK3_end:
        .balign 16
        .global res_GFX_TUNNAELD1, res_GFX_TUNNAELD1_end
res_GFX_TUNNAELD1:
        .incbin "scen0/Tunna-eld1.png"
res_GFX_TUNNAELD1_end:
        .balign 16
        .global res_GFX_TUNNAELD2, res_GFX_TUNNAELD2_end
res_GFX_TUNNAELD2:
        .incbin "scen0/Tunna-eld2.png"
res_GFX_TUNNAELD2_end:
        .balign 16
        .global res_GFX_TUNNAELD3, res_GFX_TUNNAELD3_end
res_GFX_TUNNAELD3:
        .incbin "scen0/Tunna-eld3.png"
res_GFX_TUNNAELD3_end:
        .balign 16
        .global res_GFX_TUNNAELD4, res_GFX_TUNNAELD4_end
res_GFX_TUNNAELD4:
        .incbin "scen0/Tunna-eld4.png"
res_GFX_TUNNAELD4_end:
        .balign 16
        .global res_GFX_BOOMBOX1, res_GFX_BOOMBOX1_end
res_GFX_BOOMBOX1:
        .incbin "scen0/Boombox_1.png"
res_GFX_BOOMBOX1_end:
        .balign 16
        .global res_GFX_BOOMBOX2, res_GFX_BOOMBOX2_end
res_GFX_BOOMBOX2:
        .incbin "scen0/Boombox_2.png"
res_GFX_BOOMBOX2_end:
        .balign 16
        .global res_GFX_BOOMBOX3, res_GFX_BOOMBOX3_end
res_GFX_BOOMBOX3:
        .incbin "scen0/Boombox_3.png"
res_GFX_BOOMBOX3_end:
        .balign 16
        .global res_GFX_FAGLAR, res_GFX_FAGLAR_end
res_GFX_FAGLAR:
        .incbin "scen1/Faglar.jpg"
res_GFX_FAGLAR_end:
        .balign 16
        .global res_GFX_BAKGRUNDS2, res_GFX_BAKGRUNDS2_end
res_GFX_BAKGRUNDS2:
        .incbin "scen2/bakgrund.png"
res_GFX_BAKGRUNDS2_end:
        .balign 16
        .global res_GFX_BIL, res_GFX_BIL_end
res_GFX_BIL:
        .incbin "scen2/Bil.png"
res_GFX_BIL_end:
        .balign 16
        .global res_GFX_BIL2, res_GFX_BIL2_end
res_GFX_BIL2:
        .incbin "scen2/Bil2.png"
res_GFX_BIL2_end:
        .balign 16
        .global res_GFX_BIL3, res_GFX_BIL3_end
res_GFX_BIL3:
        .incbin "scen2/Bil3.png"
res_GFX_BIL3_end:
        .balign 16
        .global res_GFX_OKENBUSKE, res_GFX_OKENBUSKE_end
res_GFX_OKENBUSKE:
        .incbin "scen2/okenbuske.png"
res_GFX_OKENBUSKE_end:
        .balign 16
        .global res_SMART_BILBANA, res_SMART_BILBANA_end
res_SMART_BILBANA:
        .incbin "Smart_bilbana.pth"
res_SMART_BILBANA_end:
        .balign 16
        .global res_GFX_INFOTEXT, res_GFX_INFOTEXT_end
res_GFX_INFOTEXT:
        .incbin "scen3/Infotext.png"
res_GFX_INFOTEXT_end:
        .balign 16
        .global res_GFX_DEMODIE, res_GFX_DEMODIE_end
res_GFX_DEMODIE:
        .incbin "scen3/Demodie.png"
res_GFX_DEMODIE_end:
        .balign 16
        .global res_GFX_GREETINGS, res_GFX_GREETINGS_end
res_GFX_GREETINGS:
        .incbin "scen3/Greetings.png"
res_GFX_GREETINGS_end:
        .balign 16
        .global res_GFX_BUBBLAHOGER, res_GFX_BUBBLAHOGER_end
res_GFX_BUBBLAHOGER:
        .incbin "scen3/Bubbla-hoger.png"
res_GFX_BUBBLAHOGER_end:
        .balign 16
        .global res_GFX_BUBBLAVANSTER, res_GFX_BUBBLAVANSTER_end
res_GFX_BUBBLAVANSTER:
        .incbin "scen3/Bubbla-vanster.png"
res_GFX_BUBBLAVANSTER_end:
        .balign 16
        .global res_GFX_B_BORTAOL, res_GFX_B_BORTAOL_end
res_GFX_B_BORTAOL:
        .incbin "scen3/Bubbla-bortaol.png"
res_GFX_B_BORTAOL_end:
        .balign 16
        .global res_GFX_B_DEMODIE, res_GFX_B_DEMODIE_end
res_GFX_B_DEMODIE:
        .incbin "scen3/Bubbla-demodie.png"
res_GFX_B_DEMODIE_end:
        .balign 16
        .global res_GFX_B_DIE, res_GFX_B_DIE_end
res_GFX_B_DIE:
        .incbin "scen3/Bubbla-die.png"
res_GFX_B_DIE_end:
        .balign 16
        .global res_GFX_B_DOG, res_GFX_B_DOG_end
res_GFX_B_DOG:
        .incbin "scen3/Bubbla-dog.png"
res_GFX_B_DOG_end:
        .balign 16
        .global res_GFX_B_DOG2, res_GFX_B_DOG2_end
res_GFX_B_DOG2:
        .incbin "scen3/Bubbla-dog2.png"
res_GFX_B_DOG2_end:
        .balign 16
        .global res_GFX_B_DUNKEN, res_GFX_B_DUNKEN_end
res_GFX_B_DUNKEN:
        .incbin "scen3/Bubbla-dunken.png"
res_GFX_B_DUNKEN_end:
        .balign 16
        .global res_GFX_B_DALIGT, res_GFX_B_DALIGT_end
res_GFX_B_DALIGT:
        .incbin "scen3/Bubbla-daligt.png"
res_GFX_B_DALIGT_end:
        .balign 16
        .global res_GFX_B_DODA, res_GFX_B_DODA_end
res_GFX_B_DODA:
        .incbin "scen3/Bubbla-doda.png"
res_GFX_B_DODA_end:
        .balign 16
        .global res_GFX_B_DORVI, res_GFX_B_DORVI_end
res_GFX_B_DORVI:
        .incbin "scen3/Bubbla-dorvi.png"
res_GFX_B_DORVI_end:
        .balign 16
        .global res_GFX_B_DOTT, res_GFX_B_DOTT_end
res_GFX_B_DOTT:
        .incbin "scen3/Bubbla-dott.png"
res_GFX_B_DOTT_end:
        .balign 16
        .global res_GFX_B_FUCKDOPE, res_GFX_B_FUCKDOPE_end
res_GFX_B_FUCKDOPE:
        .incbin "scen3/Bubbla-fckdope.png"
res_GFX_B_FUCKDOPE_end:
        .balign 16
        .global res_GFX_B_FUCKTRUL, res_GFX_B_FUCKTRUL_end
res_GFX_B_FUCKTRUL:
        .incbin "scen3/Bubbla-fcktrul.png"
res_GFX_B_FUCKTRUL_end:
        .balign 16
        .global res_GFX_B_FINGRAR, res_GFX_B_FINGRAR_end
res_GFX_B_FINGRAR:
        .incbin "scen3/Bubbla-fingrar.png"
res_GFX_B_FINGRAR_end:
        .balign 16
        .global res_GFX_B_FRYSER, res_GFX_B_FRYSER_end
res_GFX_B_FRYSER:
        .incbin "scen3/Bubbla-fryser.png"
res_GFX_B_FRYSER_end:
        .balign 16
        .global res_GFX_B_FORNEDRANDE, res_GFX_B_FORNEDRANDE_end
res_GFX_B_FORNEDRANDE:
        .incbin "scen3/Bubbla-fornedrande.png"
res_GFX_B_FORNEDRANDE_end:
        .balign 16
        .global res_GFX_B_GRANBARR, res_GFX_B_GRANBARR_end
res_GFX_B_GRANBARR:
        .incbin "scen3/Bubbla-granbarr.png"
res_GFX_B_GRANBARR_end:
        .balign 16
        .global res_GFX_B_KALLT, res_GFX_B_KALLT_end
res_GFX_B_KALLT:
        .incbin "scen3/Bubbla-kallt.png"
res_GFX_B_KALLT_end:
        .balign 16
        .global res_GFX_B_KURWA, res_GFX_B_KURWA_end
res_GFX_B_KURWA:
        .incbin "scen3/Bubbla-KURWA.png"
res_GFX_B_KURWA_end:
        .balign 16
        .global res_GFX_B_LAAAAAG, res_GFX_B_LAAAAAG_end
res_GFX_B_LAAAAAG:
        .incbin "scen3/Bubbla-laaaaaag.png"
res_GFX_B_LAAAAAG_end:
        .balign 16
        .global res_GFX_B_LADA, res_GFX_B_LADA_end
res_GFX_B_LADA:
        .incbin "scen3/Bubbla-lada.png"
res_GFX_B_LADA_end:
        .balign 16
        .global res_GFX_B_PORTVIN, res_GFX_B_PORTVIN_end
res_GFX_B_PORTVIN:
        .incbin "scen3/Bubbla-portvin.png"
res_GFX_B_PORTVIN_end:
        .balign 16
        .global res_GFX_B_PSSCHHT, res_GFX_B_PSSCHHT_end
res_GFX_B_PSSCHHT:
        .incbin "scen3/Bubbla-Pssschhhttt.png"
res_GFX_B_PSSCHHT_end:
        .balign 16
        .global res_GFX_B_PUKE, res_GFX_B_PUKE_end
res_GFX_B_PUKE:
        .incbin "scen3/Bubbla-puke.png"
res_GFX_B_PUKE_end:
        .balign 16
        .global res_GFX_B_STOL, res_GFX_B_STOL_end
res_GFX_B_STOL:
        .incbin "scen3/Bubbla-stol.png"
res_GFX_B_STOL_end:
        .balign 16
        .global res_GFX_B_SUGPARTY, res_GFX_B_SUGPARTY_end
res_GFX_B_SUGPARTY:
        .incbin "scen3/Bubbla-sugparty.png"
res_GFX_B_SUGPARTY_end:
        .balign 16
        .global res_GFX_B_TRAPPAN, res_GFX_B_TRAPPAN_end
res_GFX_B_TRAPPAN:
        .incbin "scen3/Bubbla-trappan.png"
res_GFX_B_TRAPPAN_end:
        .balign 16
        .global res_GFX_B_TYSTKVART, res_GFX_B_TYSTKVART_end
res_GFX_B_TYSTKVART:
        .incbin "scen3/Bubbla-tystkvart.png"
res_GFX_B_TYSTKVART_end:
        .balign 16
        .global res_GFX_B_UNTZ, res_GFX_B_UNTZ_end
res_GFX_B_UNTZ:
        .incbin "scen3/Bubbla-Untz.png"
res_GFX_B_UNTZ_end:
        .balign 16
        .global res_GFX_B_UTVARMER, res_GFX_B_UTVARMER_end
res_GFX_B_UTVARMER:
        .incbin "scen3/Bubbla-utvarmer.png"
res_GFX_B_UTVARMER_end:
        .balign 16
        .global res_GFX_B_VODKA, res_GFX_B_VODKA_end
res_GFX_B_VODKA:
        .incbin "scen3/Bubbla-vodka.png"
res_GFX_B_VODKA_end:
        .balign 16
        .global res_GFX_B_WTF, res_GFX_B_WTF_end
res_GFX_B_WTF:
        .incbin "scen3/Bubbla-wtf.png"
res_GFX_B_WTF_end:
        .balign 16
        .global res_GFX_SKRAP, res_GFX_SKRAP_end
res_GFX_SKRAP:
        .incbin "scen3/skrap.png"
res_GFX_SKRAP_end:
        .balign 16
        .global res_GFX_TANDSTICKA, res_GFX_TANDSTICKA_end
res_GFX_TANDSTICKA:
        .incbin "scen3/tandsticka.png"
res_GFX_TANDSTICKA_end:
        .balign 16
        .global res_GFX_ZOMBIE, res_GFX_ZOMBIE_end
res_GFX_ZOMBIE:
        .incbin "scen3/Zombie.png"
res_GFX_ZOMBIE_end:
        .balign 16
        .global res_GFX_C_CODE, res_GFX_C_CODE_end
res_GFX_C_CODE:
        .incbin "scen3/credz-code.png"
res_GFX_C_CODE_end:
        .balign 16
        .global res_GFX_C_ZABREL, res_GFX_C_ZABREL_end
res_GFX_C_ZABREL:
        .incbin "scen3/credz-zabrel.png"
res_GFX_C_ZABREL_end:
        .balign 16
        .global res_GFX_C_ORVIK, res_GFX_C_ORVIK_end
res_GFX_C_ORVIK:
        .incbin "scen3/credz-orvik.png"
res_GFX_C_ORVIK_end:
        .balign 16
        .global res_GFX_C_GFX, res_GFX_C_GFX_end
res_GFX_C_GFX:
        .incbin "scen3/credz-gfx.png"
res_GFX_C_GFX_end:
        .balign 16
        .global res_GFX_C_TUMPEL, res_GFX_C_TUMPEL_end
res_GFX_C_TUMPEL:
        .incbin "scen3/credz-tumpel.png"
res_GFX_C_TUMPEL_end:
        .balign 16
        .global res_GFX_C_KWISTO, res_GFX_C_KWISTO_end
res_GFX_C_KWISTO:
        .incbin "scen3/credz-kwisto.png"
res_GFX_C_KWISTO_end:
        .balign 16
        .global res_GFX_C_MUSIC, res_GFX_C_MUSIC_end
res_GFX_C_MUSIC:
        .incbin "scen3/credz-music.png"
res_GFX_C_MUSIC_end:
        .balign 16
        .global res_GFX_C_RESEARCH, res_GFX_C_RESEARCH_end
res_GFX_C_RESEARCH:
        .incbin "scen3/credz-research.png"
res_GFX_C_RESEARCH_end:
        .balign 16
        .global res_GFX_C_DRABBE, res_GFX_C_DRABBE_end
res_GFX_C_DRABBE:
        .incbin "scen3/credz-drabbe.png"
res_GFX_C_DRABBE_end:
        .balign 16
        .global res_GFX_C_FONT, res_GFX_C_FONT_end
res_GFX_C_FONT:
        .incbin "scen3/credz-font.png"
res_GFX_C_FONT_end:
        .balign 16
        .global res_GFX_C_ULMOR, res_GFX_C_ULMOR_end
res_GFX_C_ULMOR:
        .incbin "scen3/credz-ulmor.png"
res_GFX_C_ULMOR_end:
        .balign 16
        .global res_GFX_C_SMILIE, res_GFX_C_SMILIE_end
res_GFX_C_SMILIE:
        .incbin "scen3/credz-;).png"
res_GFX_C_SMILIE_end:
        .balign 16
        .global res_MP3_MUSIK, res_MP3_MUSIK_end
res_MP3_MUSIK:
        .incbin "Musik.mp3"
res_MP3_MUSIK_end:
        .balign 16
        .global res_ICONEN, res_ICONEN_end
res_ICONEN:
        .incbin "Iconen.ico"
res_ICONEN_end:
        .balign 16
        .global res_SETUP_IMAGE, res_SETUP_IMAGE_end
res_SETUP_IMAGE:
        .incbin "Setup.png"
res_SETUP_IMAGE_end:
        .section .note.GNU-stack, "", @progbits
