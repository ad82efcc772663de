// The form class lives in zvl_main; units that name zvl_form see it here too.
unit zvl_form;

{$mode objfpc}{$H+}

interface

uses zvl_main;

type
  TzvlForm = zvl_main.TzvlForm;

implementation

end.
