#pragma once
// Identifiers of the demonstration room's resources, shared with its test.
#define IDD_PANNEAU 100
#define IDC_PSEUDO 1001
#define IDC_TEXTE 1002
#define IDC_FRANCAIS 1003
#define IDC_DIRE 1004
#define IDC_PRIVE 1005
#define IDC_REJOINT 1006
#define IDC_BLOQUE 1007
#define IDC_DEBLOQUE 1008
#define IDC_REFUSE_AUDIO 1009
#define IDC_PARLE 1010
#define IDC_SECONDES 1011
#define IDC_SECONDES_FLECHES 1012
#define IDC_EFFACE 1013
#define IDS_ERREUR 2001
#define IDS_USAGE 2002
