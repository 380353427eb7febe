; The Spanish installer of Selvanor for 64-bit Windows 10 and later: selvanor.exe and
; selvanor-cli.exe, with the offline page selvanor.html for correspondents without the program,
; into Program Files\Selvanor for every user of the machine, a Start-menu entry
; with the program's icon, and an uninstaller listed in "Add or remove programs". /S installs
; (and uninstalls) without a window, for administrators deploying it.
;
; scripts/cross-windows builds it:
;   makensis -DVERSION=2.0.0 -DBINDIR=<folder with both .exe> -DGUIDE=<LEAME.txt>
;            -DPAGE=<selvanor.html> -DLICENSE=<the GPL's text> -DNOTICE=<third-party notice>
;            -DICON=<selvanor.ico> -DWAITING_UNINSTALLER=<selvanor-uninstaller.exe>
;            -DOUTFILE=<setup.exe> selvanor.nsi
; Before installing, the licence page shows the GPL (Spanish headings from NSIS's Spanish
; language file); the user's guide in Spanish (plain text, CR LF), the licence and the notice of
; what the programs contain are installed beside them.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include x64.nsh
!include FileFunc.nsh

!define PUBLISHER "Equipo Selvanor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Selvanor"
; The uninstaller that "Add or remove programs" and deployment tools run starts NSIS's own
; uninstaller in place and waits for it (dist/windows/uninstaller), so that its caller gets the
; result.
!define UNINSTALL_ENTRY "Desinstalar Selvanor.exe"
!define UNINSTALLER "selvanor-uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Selvanor.lnk"

Name "Selvanor ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Selvanor"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
BrandingText "Selvanor ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
; The GPL asks no acceptance to use the program: a "Siguiente" button instead of "Acepto".
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Selvanor es software libre según la Licencia Pública General de GNU, versión 3 o posterior. NOTICE.txt, que se instala con el programa, lista los componentes de terceros que lleva y sus licencias."
!define MUI_LICENSEPAGE_BUTTON "&Siguiente >"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\selvanor.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductName" "Selvanor"
VIAddVersionKey /LANG=${LANG_SPANISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileDescription" "Instalación de Selvanor ${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "LegalCopyright" "${PUBLISHER}"

; Both ends need the same checks and the machine-wide view: the 64-bit registry and the
; Start menu of all users.
!macro CHECK_MACHINE
  ${IfNot} ${RunningX64}
  ${OrIfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "Selvanor necesita Windows 10 o posterior, de 64 bits." /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "Se necesitan permisos de administrador para instalar o desinstalar Selvanor para todos los usuarios." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
!macroend

Function .onInit
  !insertmacro CHECK_MACHINE
FunctionEnd

; $INSTDIR is the folder the uninstaller runs from or, with _?=, all that follows _?= to the end
; of the command line: "_?=C:\Program Files\Selvanor /S" names a folder that does not exist.
; Delete passes over a file that is not there without an error, so such a run would remove the
; Start-menu entry and the entry in "Add or remove programs", leave the programs where they are
; and report success. NSIS's uninstaller is in the installation's folder until the very end.
Function un.onInit
  !insertmacro CHECK_MACHINE
  ${IfNot} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    MessageBox MB_OK|MB_ICONSTOP "Selvanor no está instalado en $INSTDIR: no se ha desinstalado nada." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Section "Selvanor"
  SetOutPath "$INSTDIR"
  File "${BINDIR}\selvanor.exe"
  File "${BINDIR}\selvanor-cli.exe"
  File "/oname=LEAME.txt" "${GUIDE}"
  File "/oname=selvanor.html" "${PAGE}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  File "/oname=NOTICE.txt" "${NOTICE}"
  File "/oname=${UNINSTALL_ENTRY}" "${WAITING_UNINSTALLER}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\selvanor.exe" "" "$INSTDIR\selvanor.exe" 0 \
    SW_SHOWNORMAL "" "Encripta y desencripta mensajes de texto"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Selvanor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\selvanor.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALL_ENTRY}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALL_ENTRY}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size shown in "Add or remove programs", in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; A program that is running keeps its file, and cannot be opened for writing: both programs are
; checked before anything is removed, and while one is open the user is asked to close it;
; cancelled (or silent), the uninstaller fails with error level 2 and nothing removed, so the
; entry in "Add or remove programs" stays to uninstall it later. "Desinstalar Selvanor.exe"
; waits for this uninstaller and ends with its exit code.
!macro ASK_TO_CLOSE FILE
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "${FILE} está abierto. Ciérrelo y pulse Reintentar para continuar la desinstalación." \
    /SD IDCANCEL IDRETRY +3
  SetErrorLevel 2
  Abort "${FILE} está abierto: ciérrelo y vuelva a desinstalar Selvanor."
!macroend

!macro WAIT_UNTIL_CLOSED FILE
  ${Do}
    ${IfNot} ${FileExists} "$INSTDIR\${FILE}"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\${FILE}" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    !insertmacro ASK_TO_CLOSE "${FILE}"
  ${Loop}
!macroend

; Should a program start in between, its file is still kept and asked about.
!macro REMOVE_PROGRAM FILE
  ${Do}
    ClearErrors
    Delete "$INSTDIR\${FILE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    !insertmacro ASK_TO_CLOSE "${FILE}"
  ${Loop}
!macroend

Section "Uninstall"
  !insertmacro WAIT_UNTIL_CLOSED "selvanor.exe"
  !insertmacro WAIT_UNTIL_CLOSED "selvanor-cli.exe"
  !insertmacro REMOVE_PROGRAM "selvanor.exe"
  !insertmacro REMOVE_PROGRAM "selvanor-cli.exe"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\LEAME.txt"
  Delete "$INSTDIR\selvanor.html"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\NOTICE.txt"
  ; Run in place by "Desinstalar Selvanor.exe", this uninstaller can delete neither its own
  ; file nor that program's while it waits here: that program removes both, and the folder,
  ; once this one has ended with 0. Run by itself (from a copy in the temporary folder, as NSIS
  ; runs an uninstaller started without _?=), it removes them here.
  Delete "$INSTDIR\${UNINSTALL_ENTRY}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
