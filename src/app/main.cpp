// Selvanor: seals and opens confidential text.
#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char** argv)
{
    TApplication::PrepareEnvironment();
    TApplication application(argc, argv);

    TForm1 form1;
    Form1 = &form1;
    TApplication::RunReportingErrors([&] { form1.FormCreate(); });
    TForm2 form2(&form1);
    Form2 = &form2;
    form1.show();
    return application.exec();
}
