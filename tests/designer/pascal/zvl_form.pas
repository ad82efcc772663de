// Present so that uses clauses naming it compile; zvl_main declares the classes.
unit zvl_form;

{$mode objfpc}{$H+}

interface

uses
  zvl_main;

type
  TzvlForm = zvl_main.TzvlForm;

implementation

end.
