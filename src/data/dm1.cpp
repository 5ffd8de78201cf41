#include "data/dm1.h"

#include "data/calcfields.h"

namespace kelvor {

namespace {
Field column(const char* name, FieldType type, int size) {
    Field field;
    field.name = QLatin1String(name);
    field.type = type;
    field.size = size;
    return field;
}
} // namespace

Tdm_1::Tdm_1(QObject* parent)
    : QObject(parent)
    , qry_User(db_1, QStringLiteral("qry_User"), Dataset::Kind::Editable,
               {QStringLiteral("select *"), QStringLiteral("from UserAdmin"), QStringLiteral(""),
                QStringLiteral("Order By Name, ID")},
               this)
    , brw_User(db_1, QStringLiteral("brw_User"), Dataset::Kind::ReadOnly,
               // One job title of the physician's professional-fee records, that of
               // the earliest stay: a join would read the user's row once per record.
               {QStringLiteral("select USERADMIN.*, (select first 1 JOBTITLEID from HIS_PFRECORD "
                               "where PHYSICIANSLISTID = USERADMIN.PFID "
                               "order by HOSPITALRECORDID, JOBTITLEID) as JOBTITLEID"),
                QStringLiteral("from USERADMIN "), QStringLiteral(""), QStringLiteral(""),
                QStringLiteral("Order by USERADMIN.NAME, USERADMIN.ID")},
               this)
    , brw_user1(db_1, QStringLiteral("brw_user1"), Dataset::Kind::ReadOnly,
                {QStringLiteral("SELECT *"), QStringLiteral("FROM USERADMIN"), QStringLiteral(""),
                 QStringLiteral(";")},
                this)
    , brw_Kelvor(db_1, QStringLiteral("brw_Kelvor"), Dataset::Kind::ReadOnly,
                 {QStringLiteral("SELECT ID, NAME"), QStringLiteral("FROM USERADMIN"),
                  QStringLiteral(""), QStringLiteral("ORDER BY NAME;")},
                 this)
    , brw_Physicians(db_1, QStringLiteral("brw_Physicians"), Dataset::Kind::ReadOnly,
                     {QStringLiteral("SELECT ID, NAME"), QStringLiteral("FROM HIS_PHYSICIANSLIST"),
                      QStringLiteral(""), QStringLiteral(";")},
                     this)
    , brw_CompanyInfo(db_1, QStringLiteral("brw_CompanyInfo"), Dataset::Kind::ReadOnly,
                      {QStringLiteral("SELECT * "), QStringLiteral("FROM SYS_COMPANYLIST"),
                       QStringLiteral(""), QStringLiteral("ORDER BY ID")},
                      this)
    , brw_HCI(db_1, QStringLiteral("brw_HCI"), Dataset::Kind::ReadOnly,
              {QStringLiteral("SELECT NAME AS HOSPITAL, PHICACCREDITATIONNO, NOSTREET, BARANGAY, "
                              "CITY, PROVINCE, ZIPCODE"),
               QStringLiteral("FROM SYS_COMPANYLIST"), QStringLiteral(""), QStringLiteral(";")},
              this)
    , brw_syscompanylist(db_1, QStringLiteral("brw_syscompanylist"), Dataset::Kind::ReadOnly,
                         {QStringLiteral("SELECT *"), QStringLiteral("FROM SYS_COMPANYLIST"),
                          QStringLiteral(""), QStringLiteral(";")},
                         this)
    , brw_ServerDateTime(db_1, QStringLiteral("brw_ServerDateTime"), Dataset::Kind::ReadOnly,
                         {QStringLiteral("SELECT CURRENT_TIMESTAMP AS NOW "),
                          QStringLiteral("from sys_companylist"), QStringLiteral(""),
                          QStringLiteral("order by id")},
                         this)
    , brw_ST(db_1, QStringLiteral("brw_ST"), Dataset::Kind::ReadOnly,
             {QStringLiteral("SELECT CURRENT_TIMESTAMP AS NOW"),
              QStringLiteral("FROM SYS_COMPANYLIST"), QStringLiteral(""), QStringLiteral(";")},
             this)
    , brw_IpdList(
          db_1, QStringLiteral("brw_IpdList"), Dataset::Kind::ReadOnly,
          {QStringLiteral(
               "SELECT DISTINCT(D.ID),D.LASTNAME, D.FIRSTNAME,D.NURSE, D.MIDDLENAME, "
               "D.DATETIMEADMITTED, D.DATETIMEDISCHARGED, D.ADMITINGDIAGNOSIS, "
               "D.ATNDGPHYSNAME,D.AGE,D.OCCUPATION,D.SEX, D.DISPOSITIONID,D.NAMEREFHCI, "
               "D.TRANSREASON,D.DOB,D.AGEYY, D.ADMISSIONTYPE, D.PRINCIPALDIAGNOSIS,D.CASENO, "
               "D.NOSTREET, D.BARANGAY,D.CITY,PROVINCE,D.ZIPCODE"),
           QStringLiteral("FROM HIS_HOSPITALRECORD D"), QStringLiteral(""), QStringLiteral(""),
           QStringLiteral(""), QStringLiteral("ORDER BY D.ID DESC")},
          this)
    , brw_Patient(
          db_1, QStringLiteral("brw_Patient"), Dataset::Kind::ReadOnly,
          {QStringLiteral("SELECT DISTINCT(D.ID), D.LASTNAME, D.FIRSTNAME, D.MIDDLENAME, D.SUFFIX, "
                          "D.DATETIMEADMITTED, D.DATETIMEDISCHARGED, D.CHIEFCOMPLAINT, "
                          "D.ADMITINGDIAGNOSIS, D.PRINCIPALDIAGNOSIS, D.AGE AS AGEYY, D.SEX, "
                          "PHIC.ICDCODE AS ICDCODE1, PHIC2.ICDCODE AS ICDCODE2, D.PHICIDNO, "
                          "D.NAMEREFHCI, D.TRANSREASON, DIS.NAME AS DISPOSITION, D.ROOMNAME, "
                          "D.CASENO, PHIC.ICDCODE AS CODE1, PHIC2.ICDCODE AS CODE2, D.PHICPATIDNO"),
           QStringLiteral("FROM HIS_HOSPITALRECORD D"),
           QStringLiteral("LEFT JOIN HIS_PHICCASELIST PHIC ON PHIC.ID = D.PHICCLASSID"),
           QStringLiteral("LEFT JOIN HIS_PHICCASELIST PHIC2 ON PHIC2.ID = D.PHICCLASSID2"),
           QStringLiteral("LEFT JOIN HIS_DISPOSITION DIS ON DIS.ID = D.DISPOSITIONID"),
           QStringLiteral(""), QStringLiteral(";")},
          this)
    , qry_HospRec(db_1, QStringLiteral("qry_HospRec"), Dataset::Kind::Editable,
                  {QStringLiteral("SELECT H.ID, H.CHIEFCOMPLAINT, H.PERTINENTMEDHISTORY, "
                                  "H.CLINICHISTORY, H.DISPOSITIONID, D.NAME AS DISPOSITION, "
                                  "H.NOSTREET, H.BARANGAY, H.CITY, H.PROVINCE, H.SEX"),
                   QStringLiteral("FROM HIS_HOSPITALRECORD H"),
                   QStringLiteral("LEFT JOIN HIS_DISPOSITION D ON D.ID = H.DISPOSITIONID"),
                   QStringLiteral(""), QStringLiteral(";")},
                  this)
    , qry_RoomRec(
          db_1, QStringLiteral("qry_RoomRec"), Dataset::Kind::ReadOnly,
          {QStringLiteral("SELECT HIS_ROOMRECORD.ID, HIS_ROOMLIST.NAME AS ROOM"),
           QStringLiteral("FROM HIS_ROOMRECORD"),
           QStringLiteral("INNER JOIN HIS_ROOMLIST ON HIS_ROOMLIST.ID = HIS_ROOMRECORD.ROOMLISTID"),
           QStringLiteral(""), QStringLiteral("ORDER BY HIS_ROOMRECORD.ID DESC")},
          this)
    , brw_DR(db_1, QStringLiteral("brw_DR"), Dataset::Kind::ReadOnly,
             {QStringLiteral("SELECT ID, NAME"), QStringLiteral("FROM HIS_PHYSICIANSLIST"),
              QStringLiteral(""), QStringLiteral("ORDER BY NAME;")},
             this)
    , brw_PFList(db_1, QStringLiteral("brw_PFList"), Dataset::Kind::ReadOnly,
                 {QStringLiteral("SELECT DISTINCT(PHYSICIANSLISTID), DRNAME"),
                  QStringLiteral("FROM HIS_PFRECORD"), QStringLiteral(""),
                  QStringLiteral("ORDER BY PHYSICIANSLISTID")},
                 this)
    , qry_RFA(db_1, QStringLiteral("qry_RFA"), Dataset::Kind::Editable,
              {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_PHICCF4"), QStringLiteral(""),
               QStringLiteral("ORDER BY ID")},
              this)
    , brw_RFA(db_1, QStringLiteral("brw_RFA"), Dataset::Kind::ReadOnly,
              {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_PHICCF4"), QStringLiteral(""),
               QStringLiteral("ORDER BY ID")},
              this)
    , qry_RecordHolder(db_1, QStringLiteral("qry_RecordHolder"), Dataset::Kind::Editable,
                       {QStringLiteral("SELECT ID, HOSPITALRECORDID, RECORDHOLDERID, "
                                       "RECORDHOLDERNAME,RECORDHOLDERIP,RECORDHOLDERTIME"),
                        QStringLiteral("FROM HIS_PHICCF4"), QStringLiteral(""),
                        QStringLiteral(";")},
                       this)
    , qry_Drugs(db_1, QStringLiteral("qry_Drugs"), Dataset::Kind::Editable,
                {QStringLiteral("SELECT * "), QStringLiteral("FROM HIS_PHICDRUGS"),
                 QStringLiteral(""), QStringLiteral("ORDER BY ID")},
                this)
    , brw_Drugs(db_1, QStringLiteral("brw_Drugs"), Dataset::Kind::ReadOnly,
                {QStringLiteral("SELECT * "), QStringLiteral("FROM HIS_PHICDRUGS"),
                 QStringLiteral(""), QStringLiteral("ORDER BY ID")},
                this)
    , brw_Items(
          db_1, QStringLiteral("brw_Items"), Dataset::Kind::ReadOnly,
          {QStringLiteral("SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESDETAIL.QTY) AS QTY, "
                          "SUM(HIS_SALESDETAIL.AMOUNT) AS TOTAL, HIS_SALESDETAIL.PRICE AS COST, "
                          "LIB_MEDICINE.DRUGCODE, LIB_MEDICINE.DRUGDESCRIPTION, "
                          "LIB_GENERIC.GENERICDESCRIPTION, LIB_STRENGTH.STRENGTHDESCRIPTION, "
                          "LIB_FORM.FORMDESCRIPTION, LIB_UNIT.UNITDESCRIPTION, "
                          "LIB_PACKAGE.PACKAGEDESCRIPTION, HIS_SALESDETAIL.FREQ, INV_ROUTE.NAME AS "
                          "ROUTE, HIS_SALESDETAIL.FREQID, INV_DESCRIPTION.ROUTEID, "
                          "LIB_MEDICINE.ISMANUAL, INV_ITEMUNIT.NAME AS ITEMUNIT"),
           QStringLiteral("FROM HIS_SALESDETAIL"),
           QStringLiteral("INNER JOIN HIS_SALES ON (HIS_SALES.ID = HIS_SALESDETAIL.HEADERID)"),
           QStringLiteral(
               "INNER JOIN INV_INVENTORY ON (HIS_SALESDETAIL.ITEMINVID =  INV_INVENTORY.ID)"),
           QStringLiteral("INNER JOIN INV_DESCRIPTION ON (INV_INVENTORY.INVDESCRIPTIONID = "
                          "INV_DESCRIPTION.ID)"),
           QStringLiteral(
               "INNER JOIN INV_ITEMUNIT ON (INV_DESCRIPTION.INVUNITID = INV_ITEMUNIT.ID)"),
           QStringLiteral("LEFT JOIN INV_ROUTE ON (INV_ROUTE.ID = INV_DESCRIPTION.ROUTEID)"),
           QStringLiteral(
               "LEFT JOIN LIB_MEDICINE ON (LIB_MEDICINE.DRUGCODE = INV_DESCRIPTION.MEDICINECODE)"),
           QStringLiteral(
               "LEFT JOIN LIB_GENERIC ON (LIB_GENERIC.GENERICCODE = LIB_MEDICINE.GENCODE)"),
           QStringLiteral(
               "LEFT JOIN LIB_STRENGTH ON (LIB_STRENGTH.STRENGTHCODE = LIB_MEDICINE.STRENGTHCODE)"),
           QStringLiteral("LEFT JOIN LIB_FORM ON (LIB_FORM.FORMCODE = LIB_MEDICINE.FORMCODE)"),
           QStringLiteral("LEFT JOIN LIB_UNIT ON (LIB_UNIT.UNITCODE = LIB_MEDICINE.UNITCODE)"),
           QStringLiteral(
               "LEFT JOIN LIB_PACKAGE ON (LIB_PACKAGE.PACKAGECODE = LIB_MEDICINE.PACKAGECODE)"),
           QStringLiteral(""),
           QStringLiteral(
               "GROUP BY INV_DESCRIPTION.ID, HIS_SALESDETAIL.PRICE, LIB_MEDICINE.DRUGCODE, "
               "LIB_MEDICINE.DRUGDESCRIPTION, LIB_GENERIC.GENERICDESCRIPTION, "
               "LIB_STRENGTH.STRENGTHDESCRIPTION, LIB_FORM.FORMDESCRIPTION, "
               "LIB_UNIT.UNITDESCRIPTION, LIB_PACKAGE.PACKAGEDESCRIPTION, HIS_SALESDETAIL.FREQ, "
               "INV_ROUTE.NAME, HIS_SALESDETAIL.FREQID, INV_DESCRIPTION.ROUTEID, "
               "LIB_MEDICINE.ISMANUAL, INV_ITEMUNIT.NAME"),
           QStringLiteral("ORDER BY LIB_GENERIC.GENERICDESCRIPTION")},
          this)
    , brw_NoGeneric(
          db_1, QStringLiteral("brw_NoGeneric"), Dataset::Kind::ReadOnly,
          {QStringLiteral(
               "SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESDETAIL.QTY) AS QTY, "
               "SUM(HIS_SALESDETAIL.AMOUNT) AS TOTAL, INV_GENERIC.NAME, HIS_SALESDETAIL.PRICE AS "
               "COST, HIS_SALESDETAIL.FREQ, INV_ROUTE.NAME AS ROUTE, HIS_SALESDETAIL.FREQID, "
               "INV_DESCRIPTION.ROUTEID, INV_ITEMUNIT.NAME AS FORMDESCRIPTION"),
           QStringLiteral("FROM HIS_SALESDETAIL"),
           QStringLiteral("INNER JOIN HIS_SALES ON (HIS_SALES.ID = HIS_SALESDETAIL.HEADERID)"),
           QStringLiteral(
               "INNER JOIN INV_INVENTORY ON (HIS_SALESDETAIL.ITEMINVID =  INV_INVENTORY.ID)"),
           QStringLiteral("INNER JOIN INV_DESCRIPTION ON (INV_INVENTORY.INVDESCRIPTIONID = "
                          "INV_DESCRIPTION.ID)"),
           QStringLiteral("INNER JOIN INV_GENERIC ON (INV_GENERIC.ID = INV_DESCRIPTION.GENERICID)"),
           QStringLiteral(
               "INNER JOIN INV_ITEMUNIT ON (INV_ITEMUNIT.ID = INV_DESCRIPTION.INVUNITID)"),
           QStringLiteral("LEFT JOIN INV_ROUTE ON (INV_ROUTE.ID = INV_DESCRIPTION.ROUTEID)"),
           QStringLiteral(""),
           QStringLiteral("GROUP BY INV_DESCRIPTION.ID, INV_GENERIC.NAME, HIS_SALESDETAIL.PRICE, "
                          "HIS_SALESDETAIL.FREQ, INV_ROUTE.NAME, HIS_SALESDETAIL.FREQID, "
                          "INV_DESCRIPTION.ROUTEID, INV_ITEMUNIT.NAME"),
           QStringLiteral("ORDER BY INV_GENERIC.NAME")},
          this)
    , brw_ReturnItems(
          db_1, QStringLiteral("brw_ReturnItems"), Dataset::Kind::ReadOnly,
          {QStringLiteral("SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESRETURNDETAIL.QTY) AS "
                          "QTY, LIB_GENERIC.GENERICDESCRIPTION  FROM HIS_SALESRETURNDETAIL"),
           QStringLiteral(
               "INNER JOIN HIS_SALESRETURN ON HIS_SALESRETURN.ID = HIS_SALESRETURNDETAIL.HEADERID"),
           QStringLiteral(
               "INNER JOIN INV_INVENTORY ON HIS_SALESRETURNDETAIL.ITEMINVID = INV_INVENTORY.ID"),
           QStringLiteral(
               "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID"),
           QStringLiteral(
               "LEFT JOIN LIB_MEDICINE ON (LIB_MEDICINE.DRUGCODE = INV_DESCRIPTION.MEDICINECODE)"),
           QStringLiteral(
               "LEFT JOIN LIB_GENERIC ON (LIB_GENERIC.GENERICCODE = LIB_MEDICINE.GENCODE)"),
           QStringLiteral(""),
           QStringLiteral("GROUP BY INV_DESCRIPTION.ID, LIB_GENERIC.GENERICDESCRIPTION")},
          this)
    , brw_RetNoGeneric(
          db_1, QStringLiteral("brw_RetNoGeneric"), Dataset::Kind::ReadOnly,
          {QStringLiteral(
               "SELECT INV_DESCRIPTION.ID AS INVID, SUM(HIS_SALESRETURNDETAIL.QTY) AS QTY, "
               "INV_GENERIC.NAME AS GENERICDESCRIPTION  FROM HIS_SALESRETURNDETAIL"),
           QStringLiteral(
               "INNER JOIN HIS_SALESRETURN ON HIS_SALESRETURN.ID = HIS_SALESRETURNDETAIL.HEADERID"),
           QStringLiteral(
               "INNER JOIN INV_INVENTORY ON HIS_SALESRETURNDETAIL.ITEMINVID = INV_INVENTORY.ID"),
           QStringLiteral(
               "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID"),
           QStringLiteral("INNER JOIN INV_GENERIC ON INV_GENERIC.ID = INV_DESCRIPTION.GENERICID"),
           QStringLiteral(""), QStringLiteral("GROUP BY INV_DESCRIPTION.ID, INV_GENERIC.NAME")},
          this)
    , brw_Charges(
          db_1, QStringLiteral("brw_Charges"), Dataset::Kind::ReadOnly,
          {QStringLiteral(
               "SELECT INV_DESCRIPTION.ID AS INVID, INV_DESCRIPTION.ID AS ITEMID, HIS_SALES.ID, "
               "HIS_SALES.SALESDATE, HIS_SALESDETAIL.DESCRIPTION, HIS_SALESDETAIL.QTY, "
               "HIS_SALESDETAIL.PRICE, HIS_SALESDETAIL.AMOUNT FROM HIS_SALES"),
           QStringLiteral("INNER JOIN HIS_SALESDETAIL ON HIS_SALESDETAIL.HEADERID = HIS_SALES.ID"),
           QStringLiteral(
               "INNER JOIN INV_INVENTORY ON INV_INVENTORY.ID = HIS_SALESDETAIL.ITEMINVID"),
           QStringLiteral(
               "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID"),
           QStringLiteral(""), QStringLiteral("ORDER BY HIS_SALES.ID")},
          this)
    , brw_Return(
          db_1, QStringLiteral("brw_Return"), Dataset::Kind::ReadOnly,
          {QStringLiteral(
               "SELECT INV_DESCRIPTION.ID AS INVID, INV_DESCRIPTION.ID AS ITEMID, "
               "HIS_SALESRETURN.ID, HIS_SALESRETURN.RETURNDATE, INV_DESCRIPTION.DESCRIPTION, "
               "HIS_SALESRETURNDETAIL.QTY, HIS_SALESRETURNDETAIL.PRICE, "
               "HIS_SALESRETURNDETAIL.AMOUNT FROM HIS_SALESRETURN"),
           QStringLiteral("INNER JOIN HIS_SALESRETURNDETAIL ON HIS_SALESRETURNDETAIL.HEADERID = "
                          "HIS_SALESRETURN.ID"),
           QStringLiteral(
               "INNER JOIN INV_INVENTORY ON INV_INVENTORY.ID = HIS_SALESRETURNDETAIL.ITEMINVID"),
           QStringLiteral(
               "INNER JOIN INV_DESCRIPTION ON INV_DESCRIPTION.ID = INV_INVENTORY.INVDESCRIPTIONID"),
           QStringLiteral(""), QStringLiteral("ORDER BY HIS_SALESRETURN.ID")},
          this)
    , brw_Medicine(db_1, QStringLiteral("brw_Medicine"), Dataset::Kind::ReadOnly,
                   {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_MEDICINE"),
                    QStringLiteral(""), QStringLiteral(";")},
                   this)
    , qry_Medicine(db_1, QStringLiteral("qry_Medicine"), Dataset::Kind::Editable,
                   {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_MEDICINE"),
                    QStringLiteral(""), QStringLiteral(";")},
                   this)
    , brw_MaxCode(db_1, QStringLiteral("brw_MaxCode"), Dataset::Kind::ReadOnly,
                  {QStringLiteral("SELECT COUNT(ISMANUAL) AS MAXMANUAL"),
                   QStringLiteral("FROM LIB_MEDICINE"), QStringLiteral(""), QStringLiteral(";")},
                  this)
    , brw_Generic(db_1, QStringLiteral("brw_Generic"), Dataset::Kind::ReadOnly,
                  {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_GENERIC"),
                   QStringLiteral(""), QStringLiteral(";")},
                  this)
    , brw_Unit(db_1, QStringLiteral("brw_Unit"), Dataset::Kind::ReadOnly,
               {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_UNIT"), QStringLiteral(""),
                QStringLiteral(";")},
               this)
    , brw_Form(db_1, QStringLiteral("brw_Form"), Dataset::Kind::ReadOnly,
               {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_FORM"), QStringLiteral(""),
                QStringLiteral(";")},
               this)
    , brw_Strength(db_1, QStringLiteral("brw_Strength"), Dataset::Kind::ReadOnly,
                   {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_STRENGTH"),
                    QStringLiteral(""), QStringLiteral(";")},
                   this)
    , brw_Package(db_1, QStringLiteral("brw_Package"), Dataset::Kind::ReadOnly,
                  {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_PACKAGE"),
                   QStringLiteral(""), QStringLiteral(";")},
                  this)
    , brw_Salt(db_1, QStringLiteral("brw_Salt"), Dataset::Kind::ReadOnly,
               {QStringLiteral("SELECT *"), QStringLiteral("FROM LIB_SALT"), QStringLiteral(""),
                QStringLiteral(";")},
               this)
    , brw_Cost(db_1, QStringLiteral("brw_Cost"), Dataset::Kind::ReadOnly,
               {QStringLiteral("SELECT MEDICINECODE, PRICE1"),
                QStringLiteral("FROM INV_DESCRIPTION"), QStringLiteral(""), QStringLiteral(";")},
               this)
    , brw_DrugCode(
          db_1, QStringLiteral("brw_DrugCode"), Dataset::Kind::ReadOnly,
          {QStringLiteral("SELECT LIB_MEDICINE.DRUGCODE, LIB_MEDICINE.DRUGDESCRIPTION, "
                          "LIB_GENERIC.GENERICDESCRIPTION"),
           QStringLiteral("FROM LIB_MEDICINE"),
           QStringLiteral(
               "INNER JOIN LIB_GENERIC ON LIB_GENERIC.GENERICCODE = LIB_MEDICINE.GENCODE")},
          this)
    , brw_Frequency(db_1, QStringLiteral("brw_Frequency"), Dataset::Kind::ReadOnly,
                    {QStringLiteral("SELECT * FROM "), QStringLiteral("INV_FREQUENCY"),
                     QStringLiteral(""), QStringLiteral("ORDER BY ID")},
                    this)
    , brw_Route(db_1, QStringLiteral("brw_Route"), Dataset::Kind::ReadOnly,
                {QStringLiteral("SELECT * "), QStringLiteral("FROM INV_ROUTE"), QStringLiteral(""),
                 QStringLiteral("ORDER BY ID")},
                this)
    , qry_Freq(db_1, QStringLiteral("qry_Freq"), Dataset::Kind::Editable,
               {QStringLiteral("SELECT *"), QStringLiteral("FROM INV_FREQUENCY"),
                QStringLiteral(""), QStringLiteral(";")},
               this)
    , qry_Route(db_1, QStringLiteral("qry_Route"), Dataset::Kind::Editable,
                {QStringLiteral("SELECT *"), QStringLiteral("FROM INV_ROUTE"), QStringLiteral(""),
                 QStringLiteral(";")},
                this)
    , qry_DocOrder(db_1, QStringLiteral("qry_DocOrder"), Dataset::Kind::Editable,
                   {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_DOCTORSORDER"),
                    QStringLiteral(""), QStringLiteral("ORDER BY ID")},
                   this)
    , brw_DocOrder(db_1, QStringLiteral("brw_DocOrder"), Dataset::Kind::ReadOnly,
                   {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_DOCTORSORDER"),
                    QStringLiteral(""), QStringLiteral("ORDER BY DATEORDERED")},
                   this)
    , brw_docorders(db_1, QStringLiteral("brw_docorders"), Dataset::Kind::ReadOnly,
                    {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_DOCTORSORDER"),
                     QStringLiteral(""), QStringLiteral("ORDER BY ID")},
                    this)
    , brw_icdcode(db_1, QStringLiteral("brw_icdcode"), Dataset::Kind::ReadOnly,
                  {QStringLiteral("SELECT ID,CODE,DESCRIPTION"), QStringLiteral("FROM HIS_ICDCODE"),
                   QStringLiteral(""), QStringLiteral(";")},
                  this)
    , qry_icdrecord(db_1, QStringLiteral("qry_icdrecord"), Dataset::Kind::Editable,
                    {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_ICDRECORD"),
                     QStringLiteral(""), QStringLiteral(";")},
                    this)
    , brw_icdrecord(db_1, QStringLiteral("brw_icdrecord"), Dataset::Kind::ReadOnly,
                    {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_ICDRECORD"),
                     QStringLiteral(""), QStringLiteral(";")},
                    this)
    , qry_CF3(db_1, QStringLiteral("qry_CF3"), Dataset::Kind::Editable,
              {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_PHICCF3"), QStringLiteral(""),
               QStringLiteral("ORDER BY ID")},
              this)
    , qry_PCR(db_1, QStringLiteral("qry_PCR"), Dataset::Kind::Editable,
              {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_PHICPCR"), QStringLiteral(""),
               QStringLiteral("ORDER BY ID")},
              this)
    , qry_OB(db_1, QStringLiteral("qry_OB"), Dataset::Kind::Editable,
             {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_PHICOB"), QStringLiteral(""),
              QStringLiteral("ORDER BY ID")},
             this)
    , qry_DisSum(db_1, QStringLiteral("qry_DisSum"), Dataset::Kind::Editable,
                 {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_PHICDISCHARGESUMMARY"),
                  QStringLiteral(""), QStringLiteral("ORDER BY ID;")},
                 this)
    , qry_MedAbs(db_1, QStringLiteral("qry_MedAbs"), Dataset::Kind::Editable,
                 {QStringLiteral("SELECT * "), QStringLiteral("FROM HIS_PHICMEDABSTRACT"),
                  QStringLiteral(""), QStringLiteral(";")},
                 this)
    , qry_refForm(db_1, QStringLiteral("qry_refForm"), Dataset::Kind::Editable,
                  {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_REFFERALFORM"),
                   QStringLiteral(""), QStringLiteral(";")},
                  this)
    , qry_refLetter(db_1, QStringLiteral("qry_refLetter"), Dataset::Kind::Editable,
                    {QStringLiteral("SELECT *"), QStringLiteral("FROM HIS_REFFERALLETTER"),
                     QStringLiteral(""), QStringLiteral(";")})

    , tb_TempID(QStringLiteral("tb_TempID"),
                {column("TYPE", FieldType::String, 15), column("ID", FieldType::Integer, 0)}, this)
    , tb_RFA(QStringLiteral("tb_RFA"), {}, this)
    , tb_Drugs(QStringLiteral("tb_Drugs"), {}, this)
    , tb_Meds(QStringLiteral("tb_Meds"),
              {column("GENERIC", FieldType::String, 1000),
               column("MEDICINE", FieldType::String, 1000),
               column("COST", FieldType::String, 1000)},
              this)
    , tb_Meds2(QStringLiteral("tb_Meds2"),
               {column("GENERIC", FieldType::String, 1000),
                column("MEDICINE", FieldType::String, 1000),
                column("COST", FieldType::String, 1000)},
               this)
    , tb_Charges(QStringLiteral("tb_Charges"),
                 {column("SALESDATE", FieldType::DateTime, 0),
                  column("DESCRIPTION", FieldType::String, 50), column("QTY", FieldType::Double, 0),
                  column("PRICE", FieldType::Double, 0), column("AMOUNT", FieldType::Double, 0),
                  column("ITEMID", FieldType::Single, 0), column("ID", FieldType::Single, 0),
                  column("ORDER", FieldType::String, 20)},
                 this)
    , tb_DocOrders(QStringLiteral("tb_DocOrders"),
                   {column("DESCRIPTION", FieldType::String, 1000),
                    column("DATETIME", FieldType::String, 500)},
                   this)
    , tb_DocOrdersCont(QStringLiteral("tb_DocOrdersCont"),
                       {column("DESCRIPTION", FieldType::String, 1000),
                        column("DATETIME", FieldType::String, 500)},
                       this)
    , tb_OrderType(QStringLiteral("tb_OrderType"),
                   {column("ORDER", FieldType::String, 20), column("TYPE", FieldType::String, 1)},
                   this)
    , tb_icdcode(QStringLiteral("tb_icdcode"),
                 {column("ID", FieldType::Integer, 0), column("CODE", FieldType::String, 55),
                  column("DESCRIPTION", FieldType::String, 255)},
                 this)
    , tb_CF3(QStringLiteral("tb_CF3"), {}, this)
    , tb_MedAbs(
          QStringLiteral("tb_MedAbs"),
          {column("TITLE", FieldType::String, 50), column("CONTENT", FieldType::String, 1000)},
          this)
    , tb_gender(QStringLiteral("tb_gender"),
                {column("ID", FieldType::Integer, 0), column("SEX", FieldType::String, 10)}, this) {
    const struct {
        Dataset* dataset;
        const char* table;
        const char* generator;
    } updates[] = {
        {&qry_User, "USERADMIN", "USERADMINID"},
        {&qry_HospRec, "HIS_HOSPITALRECORD", ""},
        {&qry_RFA, "HIS_PHICCF4", "HIS_PHICCF4ID"},
        {&qry_RecordHolder, "HIS_PHICCF4", ""},
        {&qry_Drugs, "HIS_PHICDRUGS", "HIS_PHICDRUGSID"},
        {&qry_Medicine, "LIB_MEDICINE", ""},
        {&qry_Freq, "INV_FREQUENCY", "INV_FREQUENCYID"},
        {&qry_Route, "INV_ROUTE", "INV_ROUTEID"},
        {&qry_DocOrder, "HIS_DOCTORSORDER", "HIS_DOCTORSORDERID"},
        {&qry_icdrecord, "HIS_ICDRECORD", "HIS_ICDRECORDID"},
        {&qry_CF3, "HIS_PHICCF3", "HIS_PHICCF3ID"},
        {&qry_PCR, "HIS_PHICPCR", "HIS_PHICPCRID"},
        {&qry_OB, "HIS_PHICOB", "HIS_PHICOBID"},
        {&qry_DisSum, "HIS_PHICDISCHARGESUMMARY", "HIS_PHICDISCHARGESUMMARYID"},
        {&qry_MedAbs, "HIS_PHICMEDABSTRACT", "HIS_PHICMEDABSTRACTID"},
        {&qry_refForm, "HIS_REFFERALFORM", "HIS_REFFERALFORMID"},
        {&qry_refLetter, "HIS_REFFERALLETTER", "HIS_REFFERALLETTERID"},
    };
    for (const auto& u : updates)
        u.dataset->setUpdateTable(QLatin1String(u.table), QLatin1String(u.generator));
    // A route edited on one workstation must not silently overwrite another's
    // change of the same route.
    qry_Route.setUpdateWhere(Dataset::UpdateWhere::KeyAndChanged);

    const struct {
        Dataset* dataset;
        const char* field;
        FieldType type;
        int size;
    } computed[] = {
        {&qry_User, "ISDOCTOR", FieldType::Boolean, 0},
        {&brw_IpdList, "ADRESS", FieldType::String, 200},
        {&brw_IpdList, "PATNAME", FieldType::String, 200},
        {&brw_IpdList, "TRANSYES", FieldType::String, 1},
        {&brw_IpdList, "TRANSNO", FieldType::String, 1},
        {&brw_IpdList, "DATE", FieldType::String, 20},
        {&brw_IpdList, "ADMITTED", FieldType::String, 20},
        {&brw_IpdList, "CF4POSTED", FieldType::String, 1},
        {&brw_IpdList, "DISPOSITION", FieldType::String, 50},
        {&brw_IpdList, "MEDABSDISCHARGE", FieldType::String, 50},
        {&qry_HospRec, "ADDRESS", FieldType::String, 200},
        {&qry_HospRec, "GENDER", FieldType::String, 10},
        {&qry_RFA, "OBGYN_NAY", FieldType::String, 1},
        {&brw_DocOrder, "ORDEREDON", FieldType::String, 50},
        {&qry_MedAbs, "DATE", FieldType::String, 20},
        {&brw_HCI, "ADDRESS", FieldType::String, 200},
    };
    for (const auto& c : computed)
        c.dataset->addComputedField(QLatin1String(c.field), c.type, c.size);
    for (int i = 1; i <= 9; ++i)
        brw_HCI.addComputedField(QStringLiteral("ACC%1").arg(i), FieldType::String, 1);
    // The heart rate is kept blank-padded to its width, as the printed forms
    // and the completeness check expect it.
    qry_RFA.setPaddedColumns({QStringLiteral("VITALHR")});
    brw_RFA.setPaddedColumns({QStringLiteral("VITALHR")});
    installCalcFields(*this);
}

Tdm_1::~Tdm_1() = default;

void Tdm_1::connectTo(const QString& database, const QString& password) {
    db_1.open(database, QStringLiteral("SYSDBA"), password);
}

QDateTime Tdm_1::serverDateTime() {
    brw_ServerDateTime.close();
    brw_ServerDateTime.open();
    brw_ServerDateTime.first();
    return brw_ServerDateTime.asDateTime(QStringLiteral("NOW"));
}

QDateTime Tdm_1::serverTime() {
    brw_ST.close();
    brw_ST.open();
    brw_ST.first();
    return brw_ST.asDateTime(QStringLiteral("NOW"));
}

QList<Dataset*> Tdm_1::datasets() const {
    return findChildren<Dataset*>(QString(), Qt::FindDirectChildrenOnly);
}

Dataset* Tdm_1::dataset(const QString& name) const {
    return findChild<Dataset*>(name, Qt::FindDirectChildrenOnly);
}

} // namespace kelvor
