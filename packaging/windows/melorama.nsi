; The installer of Melorama for Windows: 64-bit, for the current user, with
; no administrator rights. Built by scripts/package-windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=X.Y -DSOURCE=DIR -DSORTIE=FILE [-DAVEC_MELORAMA] melorama.nsi
; It writes and removes only the program's own files: the operator's files
; (melorama.ini, rights.txt, annonces.txt, musiques_*.txt, data\) live in the
; same folder and stay through an update and an uninstall. The demonstration
; library demo\data (melorama.exe --demo) is the program's: its folder goes whole.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Melorama"
!define MENU "$SMPROGRAMS\Melorama"

Name "Melorama ${VERSION}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\Melorama"
InstallDirRegKey HKCU "${CLE}" "InstallLocation"
BrandingText "Melorama ${VERSION}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE VerifieArret
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef AVEC_MELORAMA
  !define MUI_FINISHPAGE_RUN "$INSTDIR\melorama.exe"
!endif
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LISEZMOI.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Lire le mode d'emploi (LISEZMOI.txt)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "Melorama"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de Melorama"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "Melorama"

; A running copy holds its .exe: opening it for writing fails. Replacing or
; deleting it then would fail half-way, so both refuse before touching anything.
; The player program runs with melorama.exe: the message names the program
; the operator can close.
!macro VERIFIE_OUVERT NOM
  ${If} ${FileExists} "$INSTDIR\${NOM}"
    ClearErrors
    FileOpen $R0 "$INSTDIR\${NOM}" a
    ${If} ${Errors}
      StrCpy $R1 "${NOM}"
    ${Else}
      FileClose $R0
    ${EndIf}
  ${EndIf}
!macroend
!macro VERIFIE_ARRET PREFIXE
Function ${PREFIXE}VerifieArret
  StrCpy $R1 ""
  !insertmacro VERIFIE_OUVERT "melorama-lecteur.exe"
  !insertmacro VERIFIE_OUVERT "melorama.exe"
  !insertmacro VERIFIE_OUVERT "melorama-salle.exe"
  ${If} $R1 != ""
    MessageBox MB_OK|MB_ICONSTOP "$R1 est ouvert : fermez-le, puis recommencez." /SD IDOK
    SetErrorLevel 3
    Abort
  ${EndIf}
FunctionEnd
!macroend
!insertmacro VERIFIE_ARRET ""
!insertmacro VERIFIE_ARRET "un."

Function .onInit
  Call VerifieArret
FunctionEnd

Function un.onInit
  Call un.VerifieArret
FunctionEnd

Section "Melorama"
  SetOutPath "$INSTDIR"
!ifdef AVEC_MELORAMA
  File "${SOURCE}\melorama.exe"
  File "${SOURCE}\melorama-lecteur.exe"
!endif
  File "${SOURCE}\melorama-salle.exe"
  File "${SOURCE}\H_MOVE.CUR"
  File "${SOURCE}\LISEZMOI.txt"
  ; Replaced whole, so that an update leaves no title of an older library.
  RMDir /r "$INSTDIR\demo"
  SetOutPath "$INSTDIR\demo"
  File /r "${SOURCE}\demo\*.*"
  ; The shortcuts start in the output folder.
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "${MENU}"
!ifdef AVEC_MELORAMA
  CreateShortcut "${MENU}\Melorama.lnk" "$INSTDIR\melorama.exe"
  CreateShortcut "${MENU}\Melorama (démonstration).lnk" "$INSTDIR\melorama.exe" "--demo"
!endif
  CreateShortcut "${MENU}\Salle de démonstration.lnk" "$INSTDIR\melorama-salle.exe"
  CreateShortcut "${MENU}\Lisez-moi.lnk" "$INSTDIR\LISEZMOI.txt"

  WriteRegStr HKCU "${CLE}" "DisplayName" "Melorama"
  WriteRegStr HKCU "${CLE}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${CLE}" "Publisher" "Melorama"
  WriteRegStr HKCU "${CLE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CLE}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${CLE}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
!ifdef AVEC_MELORAMA
  WriteRegStr HKCU "${CLE}" "DisplayIcon" "$INSTDIR\melorama.exe"
!endif
  WriteRegDWORD HKCU "${CLE}" "NoModify" 1
  WriteRegDWORD HKCU "${CLE}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKCU "${CLE}" "EstimatedSize" $0
SectionEnd

; Each file by its name; the uninstaller itself last, so that its absence
; tells the uninstall is over. The folder goes only when nothing of the
; operator's is left in it.
Section "Uninstall"
  Delete "${MENU}\Melorama.lnk"
  Delete "${MENU}\Melorama (démonstration).lnk"
  Delete "${MENU}\Salle de démonstration.lnk"
  Delete "${MENU}\Lisez-moi.lnk"
  RMDir "${MENU}"
  DeleteRegKey HKCU "${CLE}"
  Delete "$INSTDIR\melorama.exe"
  Delete "$INSTDIR\melorama-lecteur.exe"
  Delete "$INSTDIR\melorama-salle.exe"
  Delete "$INSTDIR\H_MOVE.CUR"
  Delete "$INSTDIR\LISEZMOI.txt"
  RMDir /r "$INSTDIR\demo"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
