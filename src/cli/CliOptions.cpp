// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include "cli/InputFile.h"

#include <set>

namespace selvanor::cli {

const char* const kUsageText =
    "Uso: selvanor-cli seal|open [opciones]\n"
    "\n"
    "Encripta (seal) o desencripta (open) un mensaje con el mismo formato que la ventana de\n"
    "Selvanor: AES-256 en texto base64 de líneas de 64 caracteres. open rechaza como dañado\n"
    "un mensaje cortado o cuyo número de bloques no es el que pide su largo.\n"
    "\n"
    "Opciones:\n"
    "  --in ARCHIVO             lee el mensaje de ARCHIVO (por omisión, o con «-», la entrada\n"
    "                           estándar); un archivo de /proc o /sys se lee hasta su fin,\n"
    "                           como una tubería; open deja de leer en el primer byte que no\n"
    "                           puede ser parte de un mensaje encriptado, y dice dónde está\n"
    "  --out ARCHIVO            escribe el resultado en ARCHIVO (por omisión, o con «-», la\n"
    "                           salida estándar); un dispositivo o una tubería se escriben como\n"
    "                           con «>»; un archivo se reemplaza sólo cuando el resultado está\n"
    "                           completo en el disco, y conserva dueño, grupo, permisos, lista\n"
    "                           de acceso (ACL) y atributos extendidos; si no se le pueden\n"
    "                           dar, no se reemplaza (véase abajo el caso de una carpeta donde\n"
    "                           no se pueden crear archivos)\n"
    "  --password-file ARCHIVO  toma el password de la primera línea de ARCHIVO (hasta 4096\n"
    "                           bytes); con «-», de la entrada estándar, si el mensaje viene\n"
    "                           de --in ARCHIVO que no sea ella misma (/dev/stdin); si la\n"
    "                           entrada estándar es una terminal, lo pide sin mostrarlo\n"
    "  --expiry none|day|month|year\n"
    "                           caducidad del mensaje (por omisión, none)\n"
    "  --format selvanor|age    formato de seal: selvanor (por omisión), el de la ventana, que\n"
    "                           toda copia de Selvanor abre; age, el formato con password de\n"
    "                           age (scrypt y ChaCha20-Poly1305), que resiste a quien prueba\n"
    "                           passwords y detecta cambios; lo abren age -d y Selvanor 2.0.\n"
    "                           open reconoce el formato por sí mismo\n"
    "  --date-text TEXTO        el texto de fecha que se agrega al password; por omisión, el\n"
    "                           de hoy tal como lo pone la ventana al abrirse: day, la fecha\n"
    "                           corta que Windows da por omisión a la configuración regional\n"
    "                           (13/12/2025 en es_ES, 12/13/2025 en en_US; la de la\n"
    "                           configuración si Windows no la tiene); month, mes y año\n"
    "                           (12/2025); year, el año (2025)\n"
    "  -h, --help               muestra esta ayuda\n"
    "  --version                muestra la versión y las rutas de cifrado y de base64 que usa\n"
    "                           este procesador\n"
    "  --                       termina las opciones\n"
    "\n"
    "Quien abre el mensaje debe usar el mismo texto de fecha que quien lo encriptó, byte por\n"
    "byte: mismos dígitos, separadores, orden y ancho. Si el remitente cambió la fecha corta\n"
    "de su Windows, o la configuración regional no se puede leer, escriba la fecha tal como\n"
    "la escribe el Windows del remitente (2026-12-17...) con --date-text.\n"
    "\n"
    "El password se toma de --password-file, si no de la variable SELVANOR_PASSWORD, y si no\n"
    "se pide en la terminal sin mostrarlo. Nunca se acepta como argumento. Un password vacío\n"
    "o con un carácter NUL se rechaza.\n"
    "El mensaje se trata como bytes sin cambios. En el formato selvanor, el password y el\n"
    "texto de fecha se convierten de UTF-8 a Windows-1252, como en la ventana; en el formato\n"
    "age, el passphrase es el password seguido del texto de fecha, en UTF-8, tal como se\n"
    "escribiría en age -d.\n"
    "\n"
    "En Windows, un archivo de --out en una carpeta donde no se pueden crear archivos se\n"
    "rechaza. En Linux, si se puede escribir, se escribe encima una vez que el resultado está\n"
    "completo en memoria. Antes se reserva en el disco todo su tamaño: un disco lleno o el\n"
    "límite de tamaño de archivo lo dejan como estaba. Mientras se escribe, las señales esperan\n"
    "a que termine; sólo SIGKILL, una caída del sistema o un corte de luz pueden dejarlo a\n"
    "medio escribir (y un disco lleno, en un sistema de archivos de copia en escritura como\n"
    "btrfs o ZFS).\n"
    "\n"
    "Entorno: SELVANOR_PASSWORD, el password; SELVANOR_FORCE_PATH, las rutas de cifrado y de\n"
    "base64 (aesni,scalar...; una palabra desconocida es un error de uso); LC_ALL, LC_TIME y\n"
    "LANG, la configuración regional de la fecha.\n"
    "\n"
    "Estado de salida: 0 si la orden salió bien; 1 si no se pudo leer, encriptar,\n"
    "desencriptar o escribir (el error va a la salida de errores); 2 ante un error de uso.\n";

namespace {

TExpiry ParseExpiry(const std::string& value)
{
    if (value == "none")
        return TExpiry::None;
    if (value == "day")
        return TExpiry::Day;
    if (value == "month")
        return TExpiry::Month;
    if (value == "year")
        return TExpiry::Year;
    throw EUsageError("valor de --expiry desconocido: «" + value + "» (none, day, month o year)");
}

TSealFormat ParseFormat(const std::string& value)
{
    if (value == "selvanor")
        return TSealFormat::Selvanor;
    if (value == "age")
        return TSealFormat::Age;
    throw EUsageError("valor de --format desconocido: «" + value + "» (selvanor o age)");
}

} // namespace

TCliOptions ParseCommandLine(const std::vector<std::string>& args)
{
    TCliOptions options;
    bool haveCommand = false;
    bool optionsEnded = false;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (isOption && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (isOption && (arg == "--help" || arg == "-h")) {
            options.command = TCommand::Help;
            return options;
        }
        if (isOption && arg == "--version") {
            options.command = TCommand::Version;
            return options;
        }
        if (!isOption) {
            if (haveCommand || (arg != "seal" && arg != "open"))
                throw EUsageError("argumento inesperado: " + arg);
            options.command = arg == "seal" ? TCommand::Seal : TCommand::Open;
            haveCommand = true;
            continue;
        }
        // Options take their value either as the next argument or after "=".
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (inlineValue && (name == "--help" || name == "--version"))
            throw EUsageError(name + " no lleva valor: " + arg);
        auto value = [&]() -> std::string {
            if (!given.insert(name).second)
                throw EUsageError(name + " aparece más de una vez");
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw EUsageError("falta el valor de " + name);
            return args[++i];
        };
        // "-" is the standard stream, as for most tools; a file of that name is "./-".
        auto fileOrStandardStream = [&]() -> std::optional<std::string> {
            std::string path = value();
            if (path.empty())
                throw EUsageError("el nombre de archivo de " + name + " está vacío");
            if (path == "-")
                return std::nullopt;
            return path;
        };
        if (name == "--in")
            options.inPath = fileOrStandardStream();
        else if (name == "--out")
            options.outPath = fileOrStandardStream();
        else if (name == "--password-file") {
            options.passwordFile = fileOrStandardStream();
            options.passwordFromStandardInput = !options.passwordFile;
        } else if (name == "--expiry")
            options.expiry = ParseExpiry(value());
        else if (name == "--date-text")
            options.dateText = value();
        else if (name == "--format")
            options.format = ParseFormat(value());
        else if (name == "--password")
            throw EUsageError("el password no se acepta como argumento (se vería en la lista de "
                              "procesos); use --password-file o SELVANOR_PASSWORD");
        else
            throw EUsageError("opción desconocida: " + name);
    }
    if (!haveCommand)
        throw EUsageError("falta la orden: seal u open");
    // Standard input holds one of them: the first line of a message is no password. /dev/stdin
    // and the like name it too.
    if (options.passwordFromStandardInput &&
        (!options.inPath || NamesStandardInput(*options.inPath)))
        throw EUsageError("--password-file - toma el password de la entrada estándar, que ya trae "
                          "el mensaje: indique el mensaje con --in ARCHIVO");
    if (given.count("--format") && options.command != TCommand::Seal)
        throw EUsageError("--format sólo vale para seal: open reconoce el formato por sí mismo");
    if (options.dateText && options.expiry == TExpiry::None)
        throw EUsageError("--date-text sólo tiene sentido con --expiry day, month o year");
    return options;
}

} // namespace selvanor::cli
